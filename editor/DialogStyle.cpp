#include "DialogStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace {

constexpr int kComboArrowWidth = 14;
// Where Windows puts a group box's title: 7 pixels in, with one pixel of the window's
// background either side of it, which is the gap in the frame.
constexpr int kTitleIndent = 7;
constexpr int kTitleGap = 1;
// The frame is two lines, a shadow and a light one inside it.
constexpr int kFrameLines = 2;

QStyle* BaseStyle(QStyle* base)
{
    if (base)
        return base;
    return QStyleFactory::create(QApplication::style()->name());
}

bool IsPlainGroupBox(const QStyleOptionComplex* option)
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    return box && !(box->subControls & QStyle::SC_GroupBoxCheckBox);
}

} // namespace

DialogStyle::DialogStyle(QStyle* base) : QProxyStyle(BaseStyle(base)) {}

QRect DialogStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const
{
    if (control == CC_ComboBox) {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        const int arrowLeft = option->rect.right() - kComboArrowWidth + 1;
        if (part == SC_ComboBoxArrow)
            rect.setLeft(arrowLeft);
        else if (part == SC_ComboBoxEditField)
            rect.setRight(arrowLeft - 1);
        return rect;
    }
    if (control != CC_GroupBox || !IsPlainGroupBox(option))
        return QProxyStyle::subControlRect(control, option, part, widget);

    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const QRect full = option->rect;
    const int titleHeight = option->fontMetrics.height();
    // The line through the title's middle, a pixel above it as Windows rounds it.
    const QRect frame = full.adjusted(0, titleHeight / 2 - 1, 0, 0);
    switch (part) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxLabel: {
        if (box->text.isEmpty())
            return QRect();
        const int width = option->fontMetrics.horizontalAdvance(box->text);
        // A title too wide for the indent moves left rather than into the frame's far side.
        const int room = full.width() - kFrameLines - kTitleGap - width;
        const int indent = std::max(kFrameLines + kTitleGap, std::min(kTitleIndent, room));
        return QRect(full.left() + indent, full.top(), width, titleHeight);
    }
    case SC_GroupBoxContents:
        return QRect(QPoint(full.left() + kFrameLines, full.top() + titleHeight),
                     QPoint(full.right() - kFrameLines, full.bottom() - kFrameLines));
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void DialogStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (control != CC_GroupBox || !IsPlainGroupBox(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->save();
        QRegion around(option->rect);
        if (!title.isEmpty())
            around -= QRegion(title.adjusted(-kTitleGap, 0, kTitleGap, 0));
        painter->setClipRegion(around, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        // An etched line as Windows draws it: the light line one pixel inside and below the
        // shadow. A 1-pixel QRect outline covers its width plus one.
        const QRect outline(frame.topLeft(), frame.size() - QSize(kFrameLines, kFrameLines));
        painter->setPen(option->palette.color(QPalette::Light));
        painter->drawRect(outline.translated(1, 1));
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->drawRect(outline);
        painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !title.isEmpty()) {
        int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, title, alignment, option->palette, option->state & State_Enabled,
                              box->text, QPalette::WindowText);
    }
}
