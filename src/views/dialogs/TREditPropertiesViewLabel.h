#pragma once

#include "views/dialogs/TREditPropertiesViewTextBase.h"

class QLineEdit;

// The property dialog of the label view: a one-line editor, "eLabel", takes the
// place of the sample. It shows the chosen look and holds the caption; Enter
// adds no line but closes the dialog with OK.
class TREditPropertiesViewLabel final : public TREditPropertiesViewTextBase
{
    Q_OBJECT

public:
    TREditPropertiesViewLabel();

    QString GetCaption() const;
    void SetCaption(const QString& Value);

protected:
    void ShowLook() override;

private:
    QLineEdit* eLabel;
};
