#include "platform/ErrorDisplay.h"

#include "platform/Exception.h"
#include "platform/ModalDialogs.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <vector>

namespace {
// The errors held back while a THeldErrors lives; empty when none lives.
std::optional<std::vector<std::exception_ptr>>& Held()
{
    static std::optional<std::vector<std::exception_ptr>> held;
    return held;
}

QString MessageOf(std::exception_ptr Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const Exception& e) {
        return e.GetMessage();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
} // namespace

void ShowException(std::exception_ptr Error) noexcept
{
    if (!Error)
        return;
    try {
        if (auto& held = Held()) {
            held->push_back(Error);
            return;
        }
        ModalDialogs::ShowMessage(MessageOf(Error));
    } catch (...) {
        // Showing the error failed as well; there is nobody left to tell.
    }
}

void ShowExceptionLater(std::exception_ptr Error) noexcept
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        ShowException(Error);
        return;
    }
    try {
        QMetaObject::invokeMethod(
            app, [Error] { ShowException(Error); }, Qt::QueuedConnection);
    } catch (...) {
        // Not even the call could be queued; there is nobody left to tell.
    }
}

THeldErrors::THeldErrors()
{
    Held().emplace();
}

THeldErrors::~THeldErrors()
{
    const std::vector<std::exception_ptr> errors = std::move(*Held());
    Held().reset();
    for (const std::exception_ptr& error : errors)
        ShowExceptionLater(error);
}
