/*
 * Registers itself as Qt's handler for file URLs while it lives, noting each local path.
 */
#include "support/OpenedDocuments.h"

#include <QDesktopServices>

OpenedDocuments::OpenedDocuments() { QDesktopServices::setUrlHandler("file", this, "open"); }

OpenedDocuments::~OpenedDocuments() { QDesktopServices::unsetUrlHandler("file"); }

void OpenedDocuments::open(const QUrl& url) { paths.push_back(url.toLocalFile().toStdString()); }
