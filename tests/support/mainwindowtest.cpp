#include "mainwindowtest.h"

#include <QTest>

void MainWindowTest::closeWindow()
{
    if (m_window && m_window->isVisible())
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isSynchronising(), patienceMs);
    m_window.reset();
    dismissMessages();
}
