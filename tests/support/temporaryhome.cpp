/*
 * Points the environment at a temporary folder, which QTemporaryDir deletes at the end. Child
 * processes inherit these variables.
 */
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
    // Under tests/support/desktop.sh, the windows are real ones on the screen of a window manager.
    const bool desktop = qEnvironmentVariableIsSet("TAVERNOL_TEST_DESKTOP");
    qputenv("QT_QPA_PLATFORM", desktop ? "xcb" : "offscreen");
    // Without their XDG variables, the configuration, data and cache folders fall back to places
    // under HOME, which is now the temporary one.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "LANGUAGE", "DISPLAY",
                             "WAYLAND_DISPLAY", "http_proxy", "HTTP_PROXY", "all_proxy"}) {
        if (!desktop || qstrcmp(name, "DISPLAY") != 0)
            qunsetenv(name);
    }
    QDir::setCurrent(m_directory.path());
}
