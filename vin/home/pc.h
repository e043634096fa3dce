#pragma once

#include <QMainWindow>

#include <memory>

class CavesWidget;
class Message;
class QAction;
class QMenu;

namespace Ui {
class pcClass;
}

/// The main window: it hosts the home page, passes it the presented tags, keeps the reader's actions in step with the
/// reader, and holds a close back until the final synchronisation has ended.
class pc : public QMainWindow
{
    Q_OBJECT

public:
    explicit pc(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~pc() override;

    CavesWidget *homePage() const { return cavesWidget; }

signals:
    void detected(const QString &serial);

public slots:
    void detect_tag(const QString &serial, int res);
    void updateMenu();
    void about();
    void onlineHelp();
    void connect_target();
    void disconnect_target();
    void treateCloseEvent();

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void readSettings();
    void writeSettings();
    void createActions();
    void createMenus();

    std::unique_ptr<Ui::pcClass> ui;
    CavesWidget *cavesWidget = nullptr;
    Message *message = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *readerMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *quitAct = nullptr;
    QAction *aboutAct = nullptr;
    QAction *onlineHelpAct = nullptr;
    QAction *disconnectAct = nullptr;
    QAction *connectAct = nullptr;
    /// A close has been asked for.
    bool pendingClose = false;
    bool forceClose = false;
    /// Where the inside of the window lies in its frame, the last time it was neither maximised nor minimised.
    QPoint normalFrameOffset;
};
