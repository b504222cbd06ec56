#include "shell/data/Company.h"
#include "shell/testsupport/PrintQString.h"
#include "shell/testsupport/ProgramFolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Each column the documents and other windows read lands in its own member:
// a column swapped or renamed in C15 shows here, not as a blank line of some
// printed header.
TEST(CompanyRecord, EveryMemberComesFromItsOwnColumn) {
  ProgramFolder folder;
  folder.open("C15.Mdb").Execute(
      "UPDATE C15 SET NOME = ?, FONE = ?, FAX = ?, \"END\" = ?, COMP = ?, BAIRRO = ?, CIDADE = ?, UF = ?, "
      "EMAIL = ?, CEP = ?, CNPJ = ?",
      {"CAMINOVA LTDA", "41 3333-1111", "41 3333-2222", "RUA B, 10", "SALA 2", "CENTRO", "CURITIBA", "PR",
       "contato@caminova.com", "80000000", "11222333/0001-81"});
  const auto c = Company::details();
  ASSERT_TRUE(c.has_value());
  const std::pair<QString, QString> members[] = {
      {c->name, "CAMINOVA LTDA"},       {c->phone, "41 3333-1111"},  {c->fax, "41 3333-2222"},
      {c->street, "RUA B, 10"},         {c->complement, "SALA 2"},   {c->district, "CENTRO"},
      {c->city, "CURITIBA"},            {c->state, "PR"},            {c->email, "contato@caminova.com"},
      {c->cep, "80000000"},             {c->cnpj, "11222333/0001-81"},
  };
  for (const auto& [got, expected] : members) EXPECT_EQ(got, expected);
  // A column left without value reads as an empty text.
  EXPECT_TRUE(Company::recordOf(Row()).name.isEmpty());
}

TEST(CompanyRecord, IsTheFirstRowByNameAndNoneWithoutARow) {
  ProgramFolder folder;
  folder.open("C15.Mdb").Execute("INSERT INTO C15 (NOME, CIDADE) VALUES (?, ?)", {"ALFA TRANSPORTES", "SANTOS"});
  const auto c = Company::details();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->name, "ALFA TRANSPORTES");
  EXPECT_EQ(c->city, "SANTOS");
  folder.open("C15.Mdb").Execute("DELETE FROM C15");
  EXPECT_FALSE(Company::details().has_value());
}

}  // namespace
