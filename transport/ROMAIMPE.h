#pragma once
// The road manifest's print dialog: "MODELO 01" on the report template,
// "MODELO 02" as plain text straight to a dot-matrix printer.
#include "ManifestData.h"
#include "shell/forms/Form.h"

class ROMAIMPE : public Form {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ROMAIMPE";
  ROMAIMPE();

  void Form_Load() override;
  // The manifest to print, as the manifest window shows it (A2 as its
  // eight typed digits).
  void mostra(const ManifestData::Manifest& m) { manifest_ = m; }
  // Prints the model named in `tp`; any other text prints nothing.
  void imprime();

  ComboBox* tp;
  CommandButton *Command1, *Command2;
  ToolButton* SSCommand4;

 private:
  void modelo1();
  void modelo2();
  ManifestData::Manifest manifest_;
};
