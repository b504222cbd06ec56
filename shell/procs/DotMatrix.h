#pragma once
// Plain text for a dot-matrix printer: a sheet written line by line with
// each value placed at a column stop, each line ended by CR LF, one byte per
// character in Windows-1252 (a character outside it prints as "?").
#include <QByteArray>
#include <QString>

namespace DotMatrix {

// Sends the text straight to the dot-matrix printer of the settings file
// (Romaneio/ImpressoraMatricial: a device or a raw queue; empty: the
// default printer's queue). False when the printer cannot take it.
bool print(const QByteArray& bytes);

// Windows-1252 bytes of a text, "?" for what the code page lacks.
QByteArray windows1252(const QString& text);

// One printed text: each character written is one column, control
// characters (ESC, SI) included.
class Sheet {
 public:
  // Writes the value so that it starts at column `col` (from 1): blanks up
  // to it; nothing when the line stands there already; when the line ran
  // past it, the line is ended and the new one starts with col - 1 blanks.
  void at(int col, const QString& value);
  // Writes the text where the line stands.
  void put(const QString& text) { line_ += text; }
  // Ends the line (CR LF).
  void end();
  // `n` lines of one blank each.
  void blankLines(int n);
  QByteArray bytes() const { return out_; }

 private:
  QString line_;
  QByteArray out_;
};

}  // namespace DotMatrix
