#pragma once
// The help database ajuda.mdb: the topic titles (table topico), the frequent
// questions (table faq) and the texts of both (table conteudo, one text per
// wording: a topic and a question of the same wording share it). Titles are
// compared as values, case-blind; every call opens the file, does its work
// and closes it. No widgets here: the windows hand Rows in and out, column
// A1 the title and A2 its text. Throws DbError when the file refuses.
#include "shell/data/Row.h"

#include <QStringList>

#include <optional>

namespace HelpData {

// The two title tables over the one table of texts.
enum class Titles { Topics, Questions };

// Every title of a table in title order.
QStringList titles(Titles t);

// The text kept for a wording (a topic, a question, or any text whose
// wording is typed), or nothing when there is none.
std::optional<QString> text(const QString& wording);

// Whether the table holds the title.
bool has(Titles t, const QString& title);

// The stored entry of a title (A1 as stored, A2 its text, empty when it has
// none), or nothing when the table does not hold the title.
std::optional<Row> entry(Titles t, const QString& title);

enum class Saved { Done, TitleTaken };

// Adds a title with its text. A title the table already holds is refused
// (TitleTaken, nothing written). A text already kept for that wording (the
// text of a topic, for a question of the same wording) stays unless
// `replaceText`.
Saved add(Titles t, const Row& entry, bool replaceText);

// Changes the stored title `title` in place to the entry given: its title
// and its text, in one write. A new title that another entry of the table
// already has is refused (TitleTaken, nothing written); a wording the other
// table shares keeps its own text when the title is changed; a text already
// kept for the new wording is replaced only with `replaceText`. When the
// title is no longer stored (taken out meanwhile), the entry is added.
Saved change(Titles t, const QString& title, const Row& entry, bool replaceText);

// Takes the title out of its table, and its text with it unless the other
// table holds the same wording. False when the table did not hold it.
bool remove(Titles t, const QString& title);

}  // namespace HelpData
