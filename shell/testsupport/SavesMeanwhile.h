#pragma once
// Another operator saving into a register while something of ours reads it:
// whether ours ever holds that register against a writer for longer than
// one read. Before each statement ours runs through the data layer, the
// other operator (a process of its own) saves one row into the register, in
// a transaction of its own as a save is, and ours waits for the answer.
// The commits of ours are left out: a read's lock lasts until the commit of
// its transaction, and that much a writer may wait for. A save that meets a
// lock kept from an earlier statement waits the test folder's wait and
// fails.
//
//   const QStringList saves = savesDuring("CADA.Mdb", "INSERT INTO CADA (A1) VALUES ('OUTRO')",
//                                         [] { ReportFeed::fill(...); });
//   EXPECT_EQ(saves.filter("failed"), QStringList());
#include <QString>
#include <QStringList>

#include <functional>

// The other operator's answer to each save: "saved", or "failed: " and why.
// The file is a data file of the current program folder; `insert` is the
// statement one save runs.
QStringList savesDuring(const QString& file, const QString& insert, const std::function<void()>& work);
