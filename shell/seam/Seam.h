#pragma once
// The one way out of the program to the person and the desktop: message and
// input boxes, the mouse pointer, printers, previews, desktop actions, mail
// and raw printer output. Production shows the real dialogs; tests script
// the answers and read back what was shown.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Question, Exclamation, Information, Critical };
enum class Answer { Ok, Cancel, Yes, No };
enum class Pointer { Normal, Hourglass };

struct MailMessage {
  QStringList to;
  QString subject;
  QString body;
  QStringList attachments;  // full paths, in order
};

class Seam {
 public:
  virtual ~Seam() = default;
  // A message box under a title (the program's own, or the one its window
  // names).
  virtual Answer message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) = 0;
  // The typed text, or nothing when the box was cancelled.
  virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                       const QString& initial) = 0;
  // An input box whose typed characters are hidden (an access code); by
  // default the plain input box.
  virtual std::optional<QString> secret(const QString& prompt, const QString& title) {
    return input(prompt, title, QString());
  }
  // The open-file dialog picking one or more files: their full paths, none
  // when cancelled.
  virtual QStringList openFiles(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual void setPointer(Pointer p) = 0;
  virtual Pointer pointer() const = 0;
  virtual bool openUrl(const QString& url) = 0;
  // A folder in the file manager, or a file with its program.
  virtual bool openPath(const QString& path) = 0;
  virtual bool startDetached(const QString& program, const QStringList& args) = 0;
  // The printer dialog over `printer`; false when cancelled.
  virtual bool choosePrinter(QPrinter& printer) = 0;
  // Prints a job: `paint` draws its pages on the printer given (false when
  // it could not) and, for a printer of the system's print queues, the job
  // goes to the spooler. False when nothing was printed: the pages could not
  // be painted, or the spooler refused the job (a queue that rejects jobs,
  // or one gone since it was chosen); `error` then says why.
  virtual bool print(QPrinter& printer, const std::function<bool(QPrinter*)>& paint, QString* error) = 0;
  // Shows a print preview whose pages `paint` draws on the printer given;
  // its own print button prints as `print` does. False when a page could
  // not be painted or a print from it was refused (`error` says why).
  virtual bool preview(const QString& title, QPrinter& printer, const std::function<bool(QPrinter*)>& paint,
                       QString* error) = 0;
  virtual bool sendMail(const MailMessage& mail) = 0;
  // Bytes straight to a printer device ("/dev/...") or raw queue by name;
  // an empty name is the default printer's queue. False when it cannot be
  // opened or written, or the spooler refuses the job.
  virtual bool rawPrint(const QString& device, const QByteArray& bytes) = 0;
};

Seam& seam();
// Replaces the seam (tests); the seam given stays owned by the caller.
void setSeam(Seam* s);

// The title every box bears unless its window names one: "Caminova".
QString programTitle();

// The message box of the forms: the text, the buttons and icon the form
// names, under the title it names (none: the program's title).
Answer MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
              const QString& title = QString());
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& initial = QString());
// The input box with the typed characters hidden.
std::optional<QString> SecretBox(const QString& prompt, const QString& title = QString());
void SetPointer(Pointer p);
QStringList OpenFilesBox(const QString& title, const QString& folder, const QString& filter);
