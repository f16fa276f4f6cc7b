#include "platform/Documents.h"

#include <QDesktopServices>
#include <QUrl>
#include <system_error>

namespace Platform {
bool openDocument(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

bool openWebPage(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Only web pages: an edited setting must not start a local program.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) return false;
    return QDesktopServices::openUrl(url);
}
}  // namespace Platform
