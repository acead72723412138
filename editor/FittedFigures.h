#pragma once
// A read-out whose figures always stay inside its box. The label keeps the text it is given
// (the estimate's own text, which the save gate, the tests and the command line compare); only
// what is painted is fitted: a line that fits shows whole, and a line too wide for the box
// shows its numbers in a shorter form, fewer decimals first, then powers of ten with fewer
// and fewer digits, and is cut with an ellipsis only when even that is too wide.

#include <QStringList>

class QFontMetrics;
class QLabel;

/// The lines of `text` as they are painted in `width` pixels of `metrics`' font.
QStringList FitFigureLines(const QString& text, const QFontMetrics& metrics, int width);

/// Makes `label` paint its text through FitFigureLines, in its contents rectangle, with its
/// own alignment, font and palette. The label's text() stays as set.
void PaintFiguresFitted(QLabel& label);
