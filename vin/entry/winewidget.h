/*
 * Declares the tile of a search result, which is filled through the setters and read back through
 * the getters. An id of 0 stands for an absent part. Picture and frame are brought up to date by
 * private slots that run from the event loop, so picture() still gives the earlier pixmap right
 * after setPixmapUrl(). The gardeMin and gardeMax values are only stored and handed back, not
 * shown.
 */
#pragma once

#include "spinner.h"

#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

namespace Ui {
class WineWidget;
}

/// One wine of the catalogue among the search results, shown over its label picture.
class WineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WineWidget(QWidget *parent = nullptr);
    // Defined in the source file, where Ui::WineWidget is complete, as the unique_ptr needs that
    // to delete the form.
    ~WineWidget() override;

    // With the id 0 a line is hidden.
    void setAppellation(quint64 id, const QString &name);
    void setDomaineChateau(quint64 id, const QString &name);
    void setLieuDit(quint64 id, const QString &name);
    void setProducteur(quint64 id, const QString &name);
    void setCru(quint64 id, const QString &name);
    void setCouleur(quint64 id, const QPixmap &glass);

    void setPixmapUrl(const QUrl &address);
    void setGardeMin(int years) { m_gardeMin = years; }
    void setGardeMax(int years) { m_gardeMax = years; }

    quint64 appellationId() const { return m_appellationId; }
    quint64 domaineChateauId() const { return m_domaineChateauId; }
    quint64 lieuDitId() const { return m_lieuDitId; }
    quint64 producteurId() const { return m_producteurId; }
    quint64 couleurId() const { return m_couleurId; }
    quint64 cruId() const { return m_cruId; }
    int gardeMin() const { return m_gardeMin; }
    int gardeMax() const { return m_gardeMax; }
    // Null while a download runs, after a failed one and without an address. The reference follows
    // later changes of the tile, so copy the pixmap to keep it.
    const QPixmap &picture() const { return m_picture; }

signals:
    /// A left click, or Return or Space while the tile has the keyboard.
    void leftClicked();

public slots:
    /// Empties and hides the tile.
    void clear();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void setPixmapDelayed();
    void setActiveStyleDelayed();
    void pixmapReceived(QNetworkReply *reply);

private:
    void showLine(QLabel *label, quint64 id, const QString &name);
    void setLoading(bool loading) { m_spinner.setRunning(loading); }

    std::unique_ptr<Ui::WineWidget> m_ui;
    quint64 m_appellationId = 0;
    quint64 m_domaineChateauId = 0;
    quint64 m_lieuDitId = 0;
    quint64 m_producteurId = 0;
    quint64 m_couleurId = 0;
    quint64 m_cruId = 0;
    int m_gardeMin = 0;
    int m_gardeMax = 0;
    // The address wanted now; a reply for another one is stored but not shown.
    QUrl m_address;
    QPixmap m_picture;
    // Made for the first picture that has to be downloaded, and owned by the tile as its child.
    QNetworkAccessManager *m_network = nullptr;
    Spinner m_spinner;
};
