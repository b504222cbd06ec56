#pragma once
// Rows for the customer tests, written straight into the program folder's files,
// and the fixture of the customer window tests.
#include "SeedRows.h"
#include "shell/testsupport/FormTesting.h"

// The customer window tests, all on one "today".
class CustomerFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  }
};
