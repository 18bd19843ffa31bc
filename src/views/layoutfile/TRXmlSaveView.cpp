/*
 * Writes a panel and its views as a layout file. SaveToString builds a document, turns it into
 * compact text, indents it with PrettyPrintXml and ends every line with CR LF. Save encodes that
 * text as UTF-8, matching the declaration CompactXmlText writes, and replaces the file through
 * QSaveFile.
 */
#include "views/layoutfile/TRXmlSaveView.h"

#include "platform/Exception.h"
#include "platform/gui/TRForm.h"
#include "views/IRViewBase.h"
#include "views/layoutfile/ColorText.h"
#include "views/layoutfile/XmlDocumentText.h"
#include "views/layoutfile/XmlFunctions.h"
#include "views/layoutfile/XmlPrettyPrint.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSaveFile>

void TRXmlSaveView::Save(const QString& FileName, TRPanel* Panel,
                         const std::vector<std::shared_ptr<IRViewBase>>* ViewList) const
{
    const QByteArray bytes = SaveToString(Panel, ViewList).toUtf8();
    // Written next to the file and renamed over it only when complete, so a
    // full disk or a crash leaves the previous layout whole. The explicit flush
    // matters: commit() renames even when its own final flush fails.
    QSaveFile file(FileName);
    // The && chain stops at the first failing step, so commit is not reached. An uncommitted
    // QSaveFile is discarded when destroyed, leaving the old file, and errorString gives that
    // step's reason.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                         file.flush() && file.commit();
    if (!written)
        throw Exception(u"Cannot create file \"" + FileName + u"\". " + file.errorString());
}

// Writes panelColor, then panelBGColor only when the panel's parent is a TRForm, then the four
// bounds, then one Viewer per entry in ViewList order. The loader applies them in that same file
// order and does not check the root's name.
QString TRXmlSaveView::SaveToString(TRPanel* Panel,
                                    const std::vector<std::shared_ptr<IRViewBase>>* ViewList) const
{
    QDomDocument document;
    QDomElement view = document.createElement(QStringLiteral("view"));
    document.appendChild(view);

    XmlAddValue(view, QStringLiteral("panelColor"), ColorToText(Panel->GetColor()));
    if (const auto* form = qobject_cast<const TRForm*>(Panel->parentWidget()))
        XmlAddValue(view, QStringLiteral("panelBGColor"), ColorToText(form->GetColor()));
    const QRect bounds = Panel->geometry();
    XmlAddValue(view, QStringLiteral("panelLeft"), QString::number(bounds.x()));
    XmlAddValue(view, QStringLiteral("panelTop"), QString::number(bounds.y()));
    XmlAddValue(view, QStringLiteral("panelWidth"), QString::number(bounds.width()));
    XmlAddValue(view, QStringLiteral("panelHeight"), QString::number(bounds.height()));

    if (ViewList) {
        for (const std::shared_ptr<IRViewBase>& entry : *ViewList) {
            QDomElement viewer = document.createElement(QStringLiteral("Viewer"));
            entry->SaveToXml(viewer);
            view.appendChild(viewer);
        }
    }
    // The compact text holds no white space between elements, so PrettyPrintXml's breaks are the
    // only ones. CrLfLines then turns the declaration's line feed into CR LF too.
    return CrLfLines(PrettyPrintXml(CompactXmlText(document)));
}
