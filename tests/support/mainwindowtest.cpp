/*
 * Opens the main window for a test and closes it after waiting for its synchronisation.
 */
#include "mainwindowtest.h"

#include <QLabel>
#include <QTest>

void MainWindowTest::closeWindow()
{
    if (m_window && m_window->isVisible())
        QTRY_VERIFY_WITH_TIMEOUT(!home()->isSynchronising(), patienceMs);
    m_window.reset();
    dismissMessages();
}

void MainWindowTest::openWindow()
{
    m_window = std::make_unique<pc>();
    m_window->show();
}

void MainWindowTest::settle(CavesWidget::Page expected)
{
    // The cellars page can be current before it is filled, so its welcome text must be there too.
    QTRY_VERIFY_WITH_TIMEOUT(
        !home()->isSynchronising() && page() == expected
            && (expected != CavesWidget::CellarsPage || !widget<QLabel>("labelWelcome")->text().isEmpty()),
        patienceMs);
    dismissMessages();
}
