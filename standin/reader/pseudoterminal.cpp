#include "pseudoterminal.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    if (!m_link.isEmpty())
        QFile::remove(m_link);
    if (m_master >= 0) {
        close(m_device);
        close(m_master);
    }
}

bool PseudoTerminal::open(const QString &linkPath)
{
    termios settings{};
    settings.c_cflag = CREAD;
    cfmakeraw(&settings);
    cfsetspeed(&settings, B19200);
    // The device end stays open here too, or the terminal would hang up whenever the application closes it.
    if (openpty(&m_master, &m_device, nullptr, &settings, nullptr) != 0 || fcntl(m_master, F_SETFL, O_NONBLOCK) != 0)
        return false;

    if (QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    if (!QFile::link(QFile::decodeName(ttyname(m_device)), linkPath))
        return false;
    m_link = linkPath;
    return true;
}
