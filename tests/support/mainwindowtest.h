#pragma once

#include "caveswidget.h"
#include "pc.h"
#include "testing.h"

#include <QTabWidget>

#include <memory>

/// The base of the tests that drive the main window: reaches its home page and its widgets by name, and closes it once
/// any synchronisation it runs has ended.
class MainWindowTest : public QObject
{
protected:
    std::unique_ptr<pc> m_window;

    CavesWidget *home() const { return m_window->homePage(); }
    template <typename Type = QWidget>
    Type *widget(const QString &name) const
    {
        return child<Type>(m_window.get(), name);
    }
    QTabWidget *tabs() const { return widget<QTabWidget>("tw_cave"); }
    CavesWidget::Page page() const { return home()->currentPage(); }

    /// Builds and shows the main window, whose home page then runs its start-up.
    void openWindow();
    /// Waits for the start-up, or a synchronisation, to end on that page. The form opens on the cellars page, which
    /// the start-up then fills.
    void settle(CavesWidget::Page expected = CavesWidget::CellarsPage);

    /// For cleanup(): waits for a running synchronisation, destroys the window and dismisses what it left on screen.
    void closeWindow();
};
