#include "EditorTestSupport.h"

#include "ControlRoles.h"
#include "DialogBuilder.h"
#include "DialogTemplate105.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <vector>

namespace {

using dialog105::ControlKind;
using dialog105::kControls;

class LayoutTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        OpenEditor();
        for (QObject* child : dialog->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                widgets.push_back(widget);
    }

    std::vector<QWidget*> widgets;  // every control, in creation order
};

TEST_F(LayoutTest, EveryControlIsBuiltInTemplateOrderAndFoundByItsNumber)
{
    ASSERT_EQ(widgets.size(), kControls.size());
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const int id = kControls[i].id;
        if (id == dialog105::kNoId) {
            EXPECT_FALSE(widgets[i]->property(kControlIdProperty).isValid()) << "row " << i;
            continue;
        }
        EXPECT_EQ(dialog->Control(id), widgets[i]) << id;
        EXPECT_EQ(widgets[i]->property(kControlIdProperty).toInt(), id);
    }
    EXPECT_EQ(dialog->Control(1), nullptr);
    EXPECT_EQ(dialog->Control(9999), nullptr);
}

// What each row of the template becomes: its kind, its text, its alignment and its place in
// pixels. Static texts may grow to fit Qt's wider font, drop-downs are as tall as closed and
// the indicator buttons as tall as their check mark; the stickers sit where the record says.
TEST_F(LayoutTest, EveryControlHasItsTemplateKindTextStyleAndPlace)
{
    // A few places worked out by hand: edges at 1.5 px a unit across, 1.625 px down.
    EXPECT_EQ(PixelRect({193, 277, 76, 14}), QRect(290, 450, 114, 23));
    EXPECT_EQ(PixelRect({421, 277, 65, 14}), QRect(632, 450, 97, 23));
    EXPECT_EQ(PixelRect({7, 3, 357, 30}), QRect(11, 5, 535, 49));

    const auto isSticker = [](int id) {
        return std::find(kStickerControls.begin(), kStickerControls.end(), id) != kStickerControls.end();
    };
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const dialog105::ControlTemplate& row = kControls[i];
        QWidget* widget = widgets[i];
        const QString text = QString::fromUtf8(row.text.data(), static_cast<qsizetype>(row.text.size()));
        const QRect place = PixelRect(row.place);
        SCOPED_TRACE(testing::Message() << "row " << i << " (" << row.id << " \"" << row.text << "\")");
        switch (row.kind) {
        case ControlKind::RadioButton:
        case ControlKind::CheckBox: {
            auto* button = row.kind == ControlKind::RadioButton
                ? static_cast<QAbstractButton*>(qobject_cast<QRadioButton*>(widget))
                : static_cast<QAbstractButton*>(qobject_cast<QCheckBox*>(widget));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), text);
            EXPECT_EQ(button->geometry().topLeft(), place.topLeft());
            EXPECT_EQ(button->width(), place.width());
            EXPECT_GE(button->height(), place.height());
            break;
        }
        case ControlKind::PushButton: {
            auto* button = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), text);
            EXPECT_FALSE(button->autoDefault() || button->isDefault());
            EXPECT_EQ(button->geometry(), place);
            break;
        }
        case ControlKind::Edit: {
            auto* edit = qobject_cast<QLineEdit*>(widget);
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->hasFrame());
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask,
                      row.id == ControlId::kNameBox ? Qt::AlignRight : Qt::AlignLeft);
            EXPECT_EQ(edit->geometry(), place);
            break;
        }
        case ControlKind::Text: {
            auto* label = qobject_cast<QLabel*>(widget);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            const Qt::Alignment across = (row.style & dialog105::kCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
            const Qt::Alignment down = (row.style & dialog105::kVCentred) ? Qt::AlignVCenter : Qt::AlignTop;
            EXPECT_EQ(label->alignment(), across | down);
            if (!isSticker(row.id)) {
                EXPECT_TRUE(label->geometry().contains(place));
                EXPECT_EQ(label->geometry().top(), place.top());
            }
            break;
        }
        case ControlKind::GroupBox: {
            auto* box = qobject_cast<QGroupBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), text);
            EXPECT_EQ(box->geometry(), place);
            break;
        }
        case ControlKind::Picture: {
            auto* picture = qobject_cast<QLabel*>(widget);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->frameShadow() == QFrame::Sunken, row.id == ControlId::kPicture);
            break;
        }
        case ControlKind::DropDownCombo:
        case ControlKind::DropDownList: {
            auto* combo = qobject_cast<QComboBox*>(widget);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->isEditable(), row.kind == ControlKind::DropDownCombo);
            EXPECT_EQ(combo->geometry().topLeft(), place.topLeft());
            EXPECT_EQ(combo->width(), place.width());
            break;
        }
        }
    }
}

TEST_F(LayoutTest, TabOrderIsTemplateOrder)
{
    std::vector<QWidget*> expected;
    for (QWidget* widget : widgets)
        if (widget->focusPolicy() & Qt::TabFocus)
            expected.push_back(widget);
    ASSERT_FALSE(expected.empty());
    QWidget* at = expected.front();
    for (std::size_t i = 1; i < expected.size(); ++i) {
        at = at->nextInFocusChain();
        // The chain holds every widget; a combo box's own line edit is not a control.
        while (!(at->focusPolicy() & Qt::TabFocus) || at->parentWidget() != dialog.get())
            at = at->nextInFocusChain();
        EXPECT_EQ(at, expected[i]) << "after " << expected[i - 1]->objectName().toStdString();
        at = expected[i];
    }
}

TEST_F(LayoutTest, PictureAreaStartsAtTheStickerOrigin)
{
    auto* picture = qobject_cast<QLabel*>(W(ControlId::kPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(11, 251, 587, 159));
    EXPECT_EQ(picture->frameShadow(), QFrame::Sunken);
    const QRect inner = picture->contentsRect().translated(picture->pos());
    EXPECT_EQ(inner, QRect(12, 252, 585, 157));

    // A picture whose top-left block is red: its first pixel must land on the origin, the
    // frame just outside it, and its last visible pixel on the area's far corner.
    QImage marked(700, 200, QImage::Format_RGB32);
    marked.fill(QColor(40, 60, 200));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            marked.setPixelColor(x, y, QColor(230, 20, 20));
    ASSERT_TRUE(marked.save(ProgramFile("origin.jpg"), "JPG", 100));
    dialog->SetBackground("origin.jpg");
    ShowEditor();
    const QImage screen = dialog->grab().toImage();
    auto isRed = [&](int x, int y) { return screen.pixelColor(x, y).red() > 180 && screen.pixelColor(x, y).blue() < 80; };
    auto isBlue = [&](int x, int y) { return screen.pixelColor(x, y).blue() > 150 && screen.pixelColor(x, y).red() < 90; };
    EXPECT_TRUE(isRed(12, 252)) << screen.pixelColor(12, 252).name().toStdString();
    EXPECT_TRUE(isRed(12 + 11, 252 + 11));
    EXPECT_FALSE(isRed(11, 252));
    EXPECT_FALSE(isRed(12, 251));
    EXPECT_TRUE(isBlue(12 + 584, 252 + 156));
    EXPECT_FALSE(isBlue(12 + 585, 252 + 156));
    EXPECT_FALSE(isBlue(12 + 584, 252 + 157));
}

TEST_F(LayoutTest, NoTextIsClipped)
{
    auto fits = [](const QWidget* widget, QSize needed) {
        return needed.width() <= widget->width() && needed.height() <= widget->height();
    };
    for (QWidget* widget : widgets) {
        const std::string name = widget->objectName().toStdString() + " "
            + widget->property("text").toString().toStdString();
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000), flags, label->text());
            EXPECT_TRUE(fits(label, needed.size())) << name << " needs " << needed.width() << "x" << needed.height();
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            // The size hint's height holds a focus margin the indicator does not need.
            const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
            const int indicator = widget->style()->pixelMetric(
                radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, widget);
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << name;
            const auto* button = static_cast<QAbstractButton*>(widget);
            EXPECT_LE(std::max(indicator, button->text().isEmpty() ? 0 : metrics.height()), widget->height()) << name;
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            EXPECT_LE(metrics.horizontalAdvance(button->text()), contents.width()) << name;
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = box->alignment();
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            EXPECT_LE(label.left() + metrics.horizontalAdvance(box->title()), box->width()) << name;
        }
    }
    for (int list : dialog105::kPriceLists) {
        QComboBox* combo = Combo(list);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), field.width())
                << combo->itemText(i).toStdString();
    }
}

TEST_F(LayoutTest, ReadOutsShowTheirLongestTextsWhole)
{
    // A full estimate with a CG value far out, and the read-out at the picture's far corner.
    SetText(kStationControls[kStation4].capacityBox, "255");
    SetText(kStationControls[kStation4].posZBox, "-200.0");
    SetText(kStationControls[kFrontCargo].capacityBox, "40000.0");
    Click(ControlId::kEstimate);
    auto* result = qobject_cast<QLabel*>(W(ControlId::kResultDisplay));
    const QRect needed = result->fontMetrics().boundingRect(QRect(0, 0, result->width(), 1000),
                                                            static_cast<int>(result->alignment()) | Qt::TextWordWrap,
                                                            result->text());
    EXPECT_LE(needed.height(), result->height()) << result->text().toStdString();
    EXPECT_LE(needed.width(), result->width());
    const QRect box = W(ControlId::kEstimate)->geometry();
    EXPECT_LE(result->geometry().bottom(), box.top()) << "the result must not run under the Estimate button";

    auto* readout = qobject_cast<QLabel*>(W(ControlId::kCoordinateReadout));
    const QRect readoutNeeds = readout->fontMetrics().boundingRect(QRect(0, 0, readout->width(), 1000),
                                                                   static_cast<int>(readout->alignment()),
                                                                   QStringLiteral("x 584\ny 156"));
    EXPECT_LE(readoutNeeds.width(), readout->width());
    EXPECT_LE(readoutNeeds.height(), readout->height());
    ShowEditor();
    SaveScreenshot(QStringLiteral("editor-estimate.png"));
}

TEST_F(LayoutTest, ControlsThatTakeInputDoNotOverlap)
{
    std::vector<QWidget*> inputs;
    for (QWidget* widget : widgets)
        if (!widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            inputs.push_back(widget);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        for (std::size_t j = i + 1; j < inputs.size(); ++j)
            EXPECT_FALSE(inputs[i]->geometry().intersects(inputs[j]->geometry()))
                << inputs[i]->objectName().toStdString() << " and " << inputs[j]->objectName().toStdString();
}

TEST_F(LayoutTest, ControlsSitInsideTheirGroupBoxes)
{
    QHash<QString, QGroupBox*> boxes;
    for (QWidget* widget : widgets)
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            boxes.insert(box->title().left(6), box);
    const StationControls& first = kStationControls.front();
    const StationControls& last = kStationControls.back();
    const std::pair<const char*, std::vector<int>> groups[] = {
        {"Step 1", {ControlId::kLoadExisting, ControlId::kBackgroundList}},
        {"Step 2", {first.enabledCheck, last.enabledCheck, first.nameBox, last.nameBox, first.capacityBox,
                    last.capacityBox, first.posZBox, last.posZBox, first.posYBox, last.posYBox, first.priceList,
                    kStationControls[kStation4].priceList}},
        {"Step 3", {ControlId::kSpecificationsRadio, ControlId::kTotalPassengersRadio, ControlId::kMoveIt}},
        {"Object", {ControlId::kCoordinateReadout}},
        {"Payloa", {ControlId::kResultDisplay, ControlId::kEstimate}},
    };
    for (const auto& [title, members] : groups) {
        QGroupBox* box = boxes.value(QString::fromUtf8(title));
        ASSERT_NE(box, nullptr) << title;
        QRect inside = box->geometry();
        inside.setTop(inside.top() + box->fontMetrics().height());
        for (int id : members)
            EXPECT_TRUE(inside.contains(W(id)->geometry())) << id << " in " << title;
    }
}

} // namespace
