#pragma once
// The list of a combo box read from a source (ComboBox::setSource), as far
// as it was read: a first page, then more each time the open list is
// scrolled to its end, twice as much as it holds (so a scroll to the end of
// a long register reads it in few queries). Read again when the file
// changed since. A source that reads around an entry opens at the field's
// value deep in the list with a page before it and a page from it on, and
// reads further up as the list is scrolled to its top. A data failure while
// the list is open ends it where it is; any other failure is a fault and
// goes on up.
#include "shell/data/ChangeStamp.h"

#include <QAbstractListModel>
#include <QStringList>

#include <memory>

class QComboBox;

class PagedModel : public QAbstractListModel {
 public:
  PagedModel(std::shared_ptr<const ListSource> source, QComboBox* combo, QObject* parent);

  const ListSource* source() const { return source_.get(); }

  // Reads the first page; throws DbError.
  void loadFirst();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  // From the view: a failure to read ends the list where it is.
  void fetchMore(const QModelIndex& parent) override;

  // The list scrolled to its top: the entries above it, as many as there
  // are rows below them now or a page; how many came in. A failure ends the
  // list where it is.
  int fetchAbove();

  // Before the list opens: the list as the file is now, holding `text`
  // where it stands in it (read from the start when its order is not its
  // entries', whole). A failure leaves what was read.
  void openAt(const QString& text);

 private:
  static constexpr int kFirst = 100;
  static constexpr int kPage = 200;

  int size() const { return static_cast<int>(rows_.size()); }
  // How many entries at the start (or the end) are equal to the first (last).
  static int equalAtStart(const QStringList& l);
  static int equalAtEnd(const QStringList& l);
  // `text` is among the rows read, with every entry equal to it.
  bool holds(const QString& text) const;
  void more();
  int above();
  // Every entry equal to `text` and a page after them, and a page before.
  void openAround(const QString& text);
  void reload();
  // Another user's change: read again where the field's value stands.
  void reread();
  void replace(const ChangeStamp& stamp, QStringList rows, bool top, bool done, bool around);

  std::shared_ptr<const ListSource> source_;
  QComboBox* combo_;
  ChangeStamp stamp_;
  QStringList rows_;
  bool done_ = true;    // the last entry read
  bool top_ = true;     // the first entry read
  bool around_ = false; // read around an entry, not from the first by position
};
