#include "platform/ErrorDisplay.h"

#include "platform/Exception.h"
#include "platform/ModalDialogs.h"

#include <QString>

namespace {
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
        ModalDialogs::ShowMessage(MessageOf(Error));
    } catch (...) {
        // Showing the error failed as well; there is nobody left to tell.
    }
}
