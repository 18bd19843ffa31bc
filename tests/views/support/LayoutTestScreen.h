#pragma once

#include "platform/gui/TRForm.h"
#include "support/FontLabelTestView.h"
#include "support/LabelTestView.h"
#include "views/ViewRegistry.h"

#include <memory>
#include <vector>

// A layout panel and the views on it, as the shell keeps them: the panel stands
// on the main window, or on a plain widget when OnForm is false.
class LayoutTestScreen
{
public:
    explicit LayoutTestScreen(bool OnForm = true)
        : form(QStringLiteral("MainForm"), Colors::clWhite)
        , panel(new TRPanel(QStringLiteral("pCentral"), Colors::clBtnFace,
                            OnForm ? static_cast<QWidget*>(&form) : &host))
    {
        panel->setGeometry(10, 20, 300, 200);
    }
    ~LayoutTestScreen()
    {
        for (const std::shared_ptr<IRViewBase>& view : Views)
            view->Detach();
    }

    // Registers the test views under their class names, once per process.
    static void RegisterTestViews()
    {
        RegisterViewClass(QStringLiteral("LabelTestView"), [](QWidget* parent) {
            return TRViewBase::Create<LabelTestView>(parent, QStringLiteral("created"));
        });
        RegisterViewClass(QStringLiteral("FontLabelTestView"), [](QWidget* parent) {
            return TRViewBase::Create<FontLabelTestView>(parent, QStringLiteral("created"));
        });
    }

    template <class View>
    std::shared_ptr<View> Add(const QString& Caption)
    {
        auto view = TRViewBase::Create<View>(panel, Caption);
        Views.push_back(view);
        return view;
    }

    // The loader's view-created step: keeps each view in Views.
    TRViewPopupEvent Keep()
    {
        return [this](const std::shared_ptr<IRViewBase>& View) { Views.push_back(View); };
    }

    // "class:caption" of each view, in list order.
    QStringList Described() const
    {
        QStringList described;
        for (const std::shared_ptr<IRViewBase>& view : Views) {
            const auto* label = dynamic_cast<const LabelTestView*>(view.get());
            described << label->GetViewClassName() + u':' + label->Label()->text();
        }
        return described;
    }

    TRForm& Form() { return form; }
    TRPanel* Panel() const { return panel; }

    std::vector<std::shared_ptr<IRViewBase>> Views;

private:
    QWidget host;
    TRForm form;
    TRPanel* panel;
};
