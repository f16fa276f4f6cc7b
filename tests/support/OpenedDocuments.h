#pragma once
// Keeps a window test from starting the desktop's programs: while one of these
// exists, every file the program asks the desktop to open is only noted.
#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

class OpenedDocuments : public QObject {
    Q_OBJECT
public:
    OpenedDocuments();
    ~OpenedDocuments() override;
    std::vector<std::string> paths;
public slots:
    void open(const QUrl& url);
};
