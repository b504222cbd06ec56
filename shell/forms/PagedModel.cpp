/*
 * Serves a combo's entries from a source page by page, keeping one unbroken run of them in rows_.
 * The flags top_ and done_ tell whether the run reaches the first and the last entry, and around_
 * whether the next page is asked for by position or from the last entry held. Growing the run
 * first compares the source's stamp with stamp_: when they differ the whole run is replaced, since
 * a page of the changed file need not join the rows of the old one.
 */
#include "PagedModel.h"

#include "shell/data/Collation.h"
#include "shell/data/Database.h"

#include <QComboBox>

#include <algorithm>

PagedModel::PagedModel(std::shared_ptr<const ListSource> source, QComboBox* combo, QObject* parent)
    : QAbstractListModel(parent), source_(std::move(source)), combo_(combo) {}

void PagedModel::loadFirst() {
  // Taken before the page is read, so a change falling between the two shows up as a different
  // stamp at the next fetch.
  stamp_ = source_->stamp();
  rows_ = source_->page(0, kFirst);
  // A short page proves the end. With exactly 100 entries done_ stays false, and the next fetch
  // gets an empty page and sets it.
  done_ = rows_.size() < kFirst;
  top_ = true;
  around_ = false;
}

int PagedModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PagedModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return rows_.at(index.row());
  return QVariant();
}

bool PagedModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !done_; }

void PagedModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || done_) return;
  try {
    if (source_->stamp() != stamp_) {
      reread();
      return;
    }
    more();
  } catch (const DbError&) {
    // canFetchMore now answers false, so the view stops asking until the rows are replaced.
    done_ = true;
  }
}

int PagedModel::fetchAbove() {
  if (top_) return 0;
  try {
    if (source_->stamp() != stamp_) {
      reread();
      return 0;
    }
    return above();
  } catch (const DbError&) {
    top_ = true;
    return 0;
  }
}

void PagedModel::openAt(const QString& text) {
  try {
    const bool changed = source_->stamp() != stamp_;
    if (!source_->ownOrder() || !source_->readsAround() || text.isEmpty()) {
      if (changed || !top_) reload();
      // In a source with its own order the reading stops once the last row no longer sorts before
      // the text; in any other the text could stand anywhere, so it runs to the end.
      while (!done_ && (!source_->ownOrder() || rows_.isEmpty() || Collation::compare(rows_.last(), text) < 0))
        more();
      return;
    }
    if (changed || !holds(text)) openAround(text);
  } catch (const DbError&) {
    // The list opens with what was read.
  }
}

int PagedModel::equalAtStart(const QStringList& l) {
  int i = 0;
  while (i < l.size() && Collation::compare(l.at(i), l.first()) == 0) ++i;
  return i;
}

int PagedModel::equalAtEnd(const QStringList& l) {
  int i = 0;
  while (i < l.size() && Collation::compare(l.at(l.size() - 1 - i), l.last()) == 0) ++i;
  return i;
}

// An end not yet reached must lie strictly beyond the text: if the last row equals it, more equal
// entries may follow unread.
bool PagedModel::holds(const QString& text) const {
  return !rows_.isEmpty() && (top_ || Collation::compare(rows_.first(), text) < 0) &&
         (done_ || Collation::compare(text, rows_.last()) < 0);
}

void PagedModel::more() {
  // Asks for as many as are held, at least 200: 100 rows become 300, then 600.
  const int n = std::max(kPage, size());
  // Read around an entry, the next page goes on from the last one read
  // (those equal to it are all among the rows, the first of them too).
  const QStringList next = around_ && !rows_.isEmpty() ? source_->pageFrom(rows_.last(), equalAtEnd(rows_), n)
                                                       : source_->page(size(), n);
  if (!next.isEmpty()) {
    beginInsertRows(QModelIndex(), size(), size() + static_cast<int>(next.size()) - 1);
    rows_ += next;
    endInsertRows();
  }
  done_ = next.size() < n;
}

int PagedModel::above() {
  const int n = std::max(kPage, size());
  const QStringList before = source_->pageBefore(rows_.first(), equalAtStart(rows_), n);
  top_ = before.size() < n;
  if (before.isEmpty()) return 0;
  beginInsertRows(QModelIndex(), 0, static_cast<int>(before.size()) - 1);
  rows_ = before + rows_;
  endInsertRows();
  return static_cast<int>(before.size());
}

void PagedModel::openAround(const QString& text) {
  const ChangeStamp stamp = source_->stamp();
  QStringList from = source_->pageFrom(text, 0, kPage);
  bool done = from.size() < kPage;
  // Reads on past the last entry equal to the text, so the run of equals is never cut and counting
  // them at the end of the rows gives a true offset.
  while (!done && Collation::compare(from.last(), text) == 0) {
    const QStringList next = source_->pageFrom(text, static_cast<int>(from.size()), kPage);
    from += next;
    done = next.size() < kPage;
  }
  int equal = 0;
  while (equal < from.size() && Collation::compare(from.at(equal), text) == 0) ++equal;
  const QStringList before = source_->pageBefore(text, equal, kPage);
  replace(stamp, before + from, before.size() < kPage, done, true);
}

void PagedModel::reload() {
  const ChangeStamp stamp = source_->stamp();
  // A run from the top is read again at its present length, so a list scrolled to 300 rows does
  // not shrink to 100.
  const int n = std::max(kFirst, top_ ? size() : 0);
  QStringList fresh = source_->page(0, n);
  const bool done = fresh.size() < n;
  replace(stamp, std::move(fresh), true, done, false);
}

void PagedModel::reread() {
  const QString text = combo_->currentText();
  if (around_ && !text.isEmpty()) openAround(text);
  else reload();
}

void PagedModel::replace(const ChangeStamp& stamp, QStringList rows, bool top, bool done, bool around) {
  // The field keeps its text: a reset list would take it away.
  const QString keep = combo_->currentText();
  // Keeps the reset and the restored text from reaching the combo's listeners; the earlier
  // blocking state is put back at the end.
  const bool b = combo_->blockSignals(true);
  beginResetModel();
  stamp_ = stamp;
  rows_ = std::move(rows);
  top_ = top;
  done_ = done;
  around_ = around;
  endResetModel();
  if (combo_->isEditable()) {
    // Comes before the text, because changing the index rewrites the edit field.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(keep);
  }
  combo_->blockSignals(b);
}
