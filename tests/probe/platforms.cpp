// Prints the keys of the platform plug-ins this Qt finds (one a line), as Qt
// reads them from each plug-in's metadata: which platforms a program may ask
// for, whatever the plug-ins' files are called in this release.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/platforms"));
        for (const QString& file : folder.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(folder.filePath(file)).metaData();  // not loaded
            if (!meta.value(QStringLiteral("IID")).toString().contains(QStringLiteral("QPlatformIntegrationFactory"))) {
                continue;
            }
            const QJsonArray keys =
                meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const auto& key : keys) std::printf("%s\n", qPrintable(key.toString()));
        }
    }
    return 0;
}
