#include "temporaryhome.h"

#include <QDir>

TemporaryHome::TemporaryHome()
{
    if (!m_directory.isValid())
        qFatal("No temporary HOME: %s", qPrintable(m_directory.errorString()));
    const QByteArray path = QFile::encodeName(m_directory.path());
    qputenv("HOME", path);
    qputenv("XDG_RUNTIME_DIR", path);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LANGUAGE", "DISPLAY",
                             "WAYLAND_DISPLAY", "http_proxy", "HTTP_PROXY", "all_proxy"})
        qunsetenv(name);
    QDir::setCurrent(m_directory.path());
}
