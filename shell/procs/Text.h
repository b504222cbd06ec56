#pragma once
// Tax numbers, dates for queries and text clean-up, as the forms call them.
// The checks answer the texts "True" or "False", as their callers compare.
#include <QString>

QString ValidaCPF(const QString& cpf);
QString ValidaCNPJ(const QString& cnpj);
QString FormataCPF(const QString& text);
QString FormataCNPJ(const QString& text);
QString TiraCaracteres(const QString& set, const QString& text);
QString TiraAcentos(const QString& text);
// The amount in words, in reais and centavos ("Hum mil,quinhentos reais.").
QString Extenso(const QString& amount);
QString ExtensoCentena(const QString& digits);
