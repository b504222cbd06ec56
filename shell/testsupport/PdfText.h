#pragma once
// What a PDF the report engine wrote says, as pdftotext lays it out.
#include <QString>
#include <QStringList>

// The whole text, the layout kept.
QString pdfText(const QString& pdf);

// The text split into pages at form feeds (no trailing empty page).
QStringList pdfPages(const QString& pdf);
