#pragma once
// The amount in words as the trade bill and the receipt show it: the
// shell's wording of reais and centavos, starting with a capital also below
// one real ("Cinquenta centavos."); and the layout of the bill's tax number.
#include <QString>

namespace Words {

// The words of an amount typed as the value fields take it ("1234,5",
// "1.234,50"); an empty or unreadable text gives an empty text.
QString ofAmount(const QString& typed);

// The trade bill's "VALOR:": "(" the words "'" ")".
QString forTradeBill(const QString& typed);
// The receipt's words beside the amount: "( " the words "'" " ).".
QString forReceipt(const QString& typed);

// The bill's "CNPJ/CPF:": eleven characters (a CPF as the register keeps
// it) laid out NNN.NNN.NNN-NN.
QString cpfLayout(const QString& text);
// Leaving it: fourteen or more digits laid out as a CNPJ, anything else as
// it is.
QString taxNumberLayout(const QString& text);

}  // namespace Words
