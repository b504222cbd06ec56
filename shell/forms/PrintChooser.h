#pragma once
// The layout of the print dialogs that choose a model and print it: the
// printer picture on a band at the left, the model list, "IMPRIMIR",
// "DEFINIR IMPRESSORA", the reminder to load the paper and the close
// picture. The dialog wires the commands and its own tab order.
#include "Form.h"

struct PrintChooser {
  Label* picture;
  ComboBox* models;
  CommandButton* print;
  CommandButton* printer;
  ToolButton* close;
};

// Lays the chooser out on a form of 440 x 200 pixels.
PrintChooser layPrintChooser(Form* form);
