// Loads a layout file with the display's own views onto a full-screen panel
// and writes it out as the display saves it, so that a layout written by hand
// reads back byte for byte. Run with QT_QPA_PLATFORM=offscreen.

#include "platform/Exception.h"
#include "platform/gui/TRForm.h"
#include "views/BuiltInViews.h"
#include "views/IRViewBase.h"
#include "views/layoutfile/TRXmlLoadView.h"
#include "views/layoutfile/TRXmlSaveView.h"

#include <QApplication>
#include <QTextStream>

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        err << "usage: layout-resave IN.xml OUT.xml\n";
        return 2;
    }
    RegisterBuiltInViews();
    TRForm form(QStringLiteral("MainForm"), Colors::clBlack);
    auto* panel = new TRPanel(QStringLiteral("pCentral"), Colors::clWhite, &form);
    std::vector<std::shared_ptr<IRViewBase>> views;
    try {
        TRXmlLoadView().Load(
            arguments.at(1), panel,
            [&views](const std::shared_ptr<IRViewBase>& View) { views.push_back(View); });
        TRXmlSaveView().Save(arguments.at(2), panel, &views);
    } catch (const Exception& error) {
        err << "layout-resave: " << error.GetMessage() << '\n';
        return 1;
    }
    for (const std::shared_ptr<IRViewBase>& view : views)
        view->Detach();
    return 0;
}
