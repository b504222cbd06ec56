#pragma once
// The exchange of registers between a head office and its branches, apart
// from any window: the address list (IL.Mdb), the three exchange files that
// carry customers, freight bills and receivables (cadanet.MDB, conhenet.MDB,
// recebenet.MDB), the mails that carry them, and the merge of exchange files
// received from another installation into this one's registers.
//
// Several operators may send and receive at once. A send mails copies of
// its own, taken whole right after its rebuild into a folder that no other
// send writes, so a mail client reading them later never meets another
// send's rebuild half done. A receive copies the received files under their
// fixed names into a folder of its own inside the program folder, checks
// them there (one table with exactly the exchange columns, nothing else)
// and merges them from there, each file in one transaction of its own, and
// empties one only after its merge committed: no other receive replaces a
// file before it is merged.
#include "shell/data/Database.h"
#include "shell/data/Row.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ExchangeData {

enum class Kind { Customers, Bills, Receivables };

// The exchange file of a kind ("cadanet.MDB"), its one table, the register
// it carries (file and table) and the columns it holds, in writing order.
QString fileName(Kind k);
QString tableName(Kind k);
QString registerFile(Kind k);
const QStringList& columns(Kind k);
// The kind of an exchange file by its name, case-blind; none for any other name.
std::optional<Kind> kindOfFile(const QString& name);

// ---- The address list: A1 the head office, A2 to A9 branches 1 to 8.

inline const QString kAddressFile = QStringLiteral("IL.Mdb");
// The first row in order of A1; an empty Row when the table has none.
Row addresses();
// Stores A1 to A9 of the row (a column the row lacks as empty text) into the
// first row, or into a new row when the table has none.
void saveAddresses(const Row& r);

// ---- Building the exchange files.

// Empties the exchange file and fills it with every row of its register, in
// one transaction: customers and receivables as text (dates dd/mm/yyyy,
// numbers with a decimal comma, a Null as empty text), freight bills as
// stored. The register is read in one go and takes no write lock, so other
// operators' saves into it wait at most for that one read. On a failure
// nothing changed in the file; throws DbError.
void rebuild(Kind k);

// ---- The mails of the two sends.

enum class Send {
  BranchToHead,    // one mail to A1, with customers, bills and receivables
  HeadToBranches,  // one mail to each of A2, A3, A4 that is not empty, customers and bills
};
// The exchange files a send rebuilds, in the order it rebuilds them.
std::vector<Kind> rebuiltBy(Send s);

struct Outgoing {
  QString to;
  QString subject;
  QString body;
  QStringList attachments;  // full paths, in order
};
// The folder ("Enviados", in the program folder) holding a folder of each
// send's own, with the copies its mails attach.
QString sendsFolder();

struct Prepared {
  QString folder;               // this send's own; empty when the send cannot go
  std::optional<Kind> failed;   // the exchange file that could not be prepared
  QString why;                  // why, in the system's words; empty when unknown
};
// Rebuilds the exchange files of a send, in order, each copied whole as its
// rebuild left it, under its exchange name, into a new folder of this
// send's own inside sendsFolder(): what the mails attach. The copies stay
// there after the send, since a mail client reads them after it is handed
// the mail; the folders of sends made more than a day before are removed
// first. On a failure this send's folder is removed again.
Prepared prepare(Send s);
// Removes a send's folder (a send that mailed nothing).
void discard(const QString& folder);

// The mails of a send for the addresses as typed (A1 to A9 by column) and
// the company name, attaching the files of the send's folder.
std::vector<Outgoing> mails(Send s, const Row& addresses, const QString& company, const QString& folder);

// ---- Received files.

// The folder ("Recebidos", in the program folder) under which each receive
// stages its files in a folder of its own.
QString stagingFolder();

struct Refused {
  QString file;    // the name as picked or staged
  QString reason;  // in the system's words
};

// Copies the picked files, each whole, under their exchange names into a
// new folder of this receive's own inside stagingFolder(). A file whose
// name is not one of the exchange files', that is not an exchange file of
// its kind, or that cannot be copied is refused and nothing of it is
// staged. The folders of receives made more than a day before are removed
// once the files are in, but never one holding a file picked (a receive
// tried again with what an earlier one staged); a receive's own stays
// after its merge, for the operator to see what arrived.
struct Staged {
  QString folder;     // this receive's own; empty when nothing was staged
  QStringList files;  // exchange names staged
  std::vector<Refused> refused;
};
Staged stage(const QStringList& picked);

// Why a staged file cannot be merged, or an empty text when it can.
QString checkFile(const QString& path, Kind k);

struct Merged {
  int read = 0;  // received rows read, added or not
  int customers = 0, bills = 0, receivables = 0;  // rows added
  QStringList merged;  // exchange names merged
  std::vector<Refused> refused;
};
// Merges the staged files: customers into CADA.Mdb, freight bills into
// conhe.mdb, receivables into recebe.Mdb. Each received row not present is
// added under a new key of this installation; no register row is changed.
// A freight bill is known by the identity it carries (table CONHEID beside
// the bills, in both files), never by its number, shipper and day alone.
// A file that fails (refused, locked, a value that is not a date or a
// number where one is due) adds nothing and stays staged as it was.
// `staged` is what stage() gave; `progress` hears the count of rows read as
// it climbs.
Merged merge(const Staged& staged, const std::function<void(int read)>& progress = {});

}  // namespace ExchangeData
