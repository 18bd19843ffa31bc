#pragma once

class QDialog;
class QDialogButtonBox;

// The "OK" ("bOK", the default button) and "Cancel" ("bCancel") buttons that
// close Dialog with its result.
QDialogButtonBox* CreateOkCancelButtons(QDialog& Dialog);
