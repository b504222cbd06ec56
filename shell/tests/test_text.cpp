/*
 * Checks the Portuguese text helpers and the date conversion by feeding fixed inputs and comparing
 * exact strings. Most tests loop over a table and attach the input to a failure, so one wrong row
 * is named and the rest still run. The validators answer with the texts "True" and "False", so
 * results are compared as strings. Only the date test touches shared state, the clock, and it
 * releases it at its end.
 */
#include "shell/procs/Text.h"
#include "shell/data/Clock.h"
#include "shell/data/Dates.h"

#include <gtest/gtest.h>

struct Case { const char* in; const char* out; };

// Spacing, commas and capitals are part of the result. An amount with whole reais starts with a
// capital, while cents alone do not: ",50" gives "cinquenta centavos." An empty input stays empty,
// but ",00" still yields the full stop.
TEST(Extenso, WritesTheAmountsOfTheTable) {
  const Case cases[] = {
      {"1,00", "Hum real."},
      {"2,00", "Dois reais."},
      {"1,01", "Hum real e um centavo."},
      {"21,00", "Vinte e um reais."},
      {"101,00", "Cento e um reais."},
      {"11,11", "Onze reais e onze centavos."},
      {"1000,00", "Hum mil reais."},
      {"1500,00", "Hum mil,quinhentos reais."},
      {"2000000,00", "Dois milhões reais."},
      {"1000500,00", "Hum milhão,quinhentos reais."},
      {"1000000,00", "Hum milhão reais."},
      {"1234567,89",
       "Hum milhão,duzentos e trinta e quatro mil,quinhentos e sessenta e sete reais e oitenta e nove centavos."},
      {",50", "cinquenta centavos."},
      {",01", "um centavo."},
      {",00", "."},
      {"  21,00", "Vinte e um reais."},
      {"1000000000000000,00", "Hum quadrilhão reais."},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extenso(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

// The group function leaves capitals and the currency to its caller. "020" keeps a leading space
// before "vinte", and "000" gives nothing.
TEST(Extenso, HundredsGroup) {
  const Case cases[] = {{"123", "cento e vinte e três"}, {"100", "cem"}, {"110", "cento e dez"},
                        {"105", "cento e cinco"},        {"020", " vinte"}, {"000", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ExtensoCentena(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

TEST(TaxNumbers, CheckDigits) {
  struct V { const char* text; bool cpf; const char* result; };
  // For 529982247 the weights 10 down to 2 sum to 295, and 2950 mod 11 is 2, the first check
  // digit. Repeated digits are judged by the arithmetic alone: eleven ones pass as a CPF, fourteen
  // ones fail as a CNPJ.
  const V cases[] = {
      {"11111111111", true, "True"},    {"11111111112", true, "False"},
      {"52998224725", true, "True"},    {"52998224724", true, "False"},
      {"00000000/0000-00", false, "True"},
      {"11222333/0001-81", false, "True"}, {"11222333/0001-82", false, "False"},
      {"11111111/1111-11", false, "False"},
  };
  for (const auto& c : cases) {
    const QString t = QString::fromLatin1(c.text);
    EXPECT_EQ((c.cpf ? ValidaCPF(t) : ValidaCNPJ(t)).toStdString(), c.result) << c.text;
  }
}

// Formatting strips existing punctuation first, so a formatted number comes back unchanged. A
// short text still gets its separators, as "123..-" shows. Removal is case-sensitive: taking "a"
// from "AaBa" leaves "AB".
TEST(TaxNumbers, DisplayForms) {
  EXPECT_EQ(FormataCPF("52998224725"), "529.982.247-25");
  EXPECT_EQ(FormataCPF("529.982.247-25"), "529.982.247-25");
  EXPECT_EQ(FormataCPF("123"), "123..-");
  EXPECT_EQ(FormataCNPJ("11222333000181"), "11.222.333/0001-81");
  EXPECT_EQ(TiraCaracteres(".,/-", "11.222.333/0001-81"), "11222333000181");
  EXPECT_EQ(TiraCaracteres("a", "AaBa"), "AB");
}

TEST(TiraAcentos, ReplacesListedLettersOnly) {
  EXPECT_EQ(TiraAcentos(QStringLiteral("AÇÃO")), "ACAO");
  EXPECT_EQ(TiraAcentos(QStringLiteral("àéîõü ñ Ç 123")), "aeiou n C 123");
  EXPECT_EQ(TiraAcentos(QStringLiteral("Øæß")), QStringLiteral("Øæß"));
}

TEST(DataSQL, GivesMonthDayYear) {
  EXPECT_EQ(Dates::DataSQL("16122023"), "12/16/2023");
  EXPECT_EQ(Dates::DataSQL("16/12/2023"), "12/16/2023");
  EXPECT_EQ(Dates::DataSQL("161220231"), "");
  // An empty text stands for today, so the clock is fixed to make the expected date constant.
  Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
  EXPECT_EQ(Dates::DataSQL(""), "03/05/2026");
  Clock::setFixed(QDateTime());
}

// A tax number written with digits other than 0 to 9 (full-width,
// Arabic-Indic) is no valid number, whatever digits they look like.
TEST(TaxNumbers, OnlyTheDigitsZeroToNineCount) {
  struct V { QString text; bool cpf; };
  const V cases[] = {
      {QStringLiteral("５2998224725"), true},         {QStringLiteral("529982247２５"), true},
      {QStringLiteral("٥٢٩٩٨٢٢٤٧٢٥"), true},          {QStringLiteral("１１１１１１１１１１１"), true},
      {QStringLiteral("11222333/0001-８1"), false},   {QStringLiteral("１1222333/0001-81"), false},
      {QStringLiteral("١١٢٢٢٣٣٣/٠٠٠١-٨١"), false},
  };
  for (const V& c : cases)
    EXPECT_EQ((c.cpf ? ValidaCPF(c.text) : ValidaCNPJ(c.text)).toStdString(), "False") << c.text.toStdString();
  // The same numbers in plain digits pass, which ties the refusals above to the digit forms.
  EXPECT_EQ(ValidaCPF("52998224725"), "True");
  EXPECT_EQ(ValidaCNPJ("11222333/0001-81"), "True");
}
