#include "FittedFigures.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include <vector>

namespace {

// Figures as the estimate writes them: "%i" and "%.2f" (no exponent, no thousands separator).
const QRegularExpression kFigure(QStringLiteral(R"([-+]?\d+(?:\.(\d+))?)"));

// The shorter forms of one figure, from the most exact: each number of decimals below the
// figure's own, then powers of ten from six digits behind the point down to none. Only forms
// shorter than the one before are offered.
QStringList ShorterForms(const QString& figure, int decimals)
{
    const double value = figure.toDouble();
    QStringList forms;
    QString last = figure;
    auto offer = [&](const QString& form) {
        if (form.size() < last.size()) {
            forms << form;
            last = form;
        }
    };
    for (int d = decimals - 1; d >= 0; --d)
        offer(QString::number(value, 'f', d));
    for (int digits = 6; digits >= 0; --digits)
        offer(QString::number(value, 'e', digits));
    return forms;
}

QString FitLine(const QString& line, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    struct Figure {
        qsizetype start;
        qsizetype length;
        QStringList forms;
    };
    std::vector<Figure> figures;
    for (auto it = kFigure.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        figures.push_back({match.capturedStart(), match.capturedLength(),
                           ShorterForms(match.captured(), static_cast<int>(match.capturedLength(1)))});
    }
    // Every figure of the line takes its next shorter form together, until the line fits.
    QString shortened = line;
    for (qsizetype step = 0;; ++step) {
        bool shorter = false;
        QString candidate = line;
        for (auto figure = figures.rbegin(); figure != figures.rend(); ++figure) {
            if (figure->forms.isEmpty())
                continue;
            const qsizetype form = std::min(step, figure->forms.size() - 1);
            shorter = shorter || step < figure->forms.size();
            candidate.replace(figure->start, figure->length, figure->forms[form]);
        }
        if (!shorter)
            break;
        shortened = candidate;
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    return metrics.elidedText(shortened, Qt::ElideRight, width);
}

class FittedPainter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* label = static_cast<QLabel*>(watched);
        const QRect room = label->contentsRect();
        const QString shown = FitFigureLines(label->text(), label->fontMetrics(), room.width()).join(u'\n');
        QPainter painter(label);
        label->style()->drawItemText(&painter, room, static_cast<int>(label->alignment()), label->palette(),
                                     label->isEnabled(), shown, label->foregroundRole());
        return true;
    }
};

} // namespace

QStringList FitFigureLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = FitLine(line, metrics, width);
    return lines;
}

void PaintFiguresFitted(QLabel& label)
{
    label.setWordWrap(false);
    label.installEventFilter(new FittedPainter(&label));
}
