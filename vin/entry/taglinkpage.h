#pragma once

#include "cave.h"

#include <QWidget>

class NoticeBox;
class boutelement;

namespace Ui {
class TagLinkPage;
}

/// The page that shows the bottles waiting for a tag, and gives each presented tag to the next of them.
class TagLinkPage : public QWidget
{
    Q_OBJECT

public:
    explicit TagLinkPage(NoticeBox &notices, QWidget *parent = nullptr);
    ~TagLinkPage() override;

    /// Shows these bottles, which have their ids, in place of the earlier ones.
    void refreshAssociation(const std::vector<Bottle> &bottles, QSize tileSize);
    /// Redraws the bottle if the page shows it.
    void refreshTile(const Bottle &bottle);
    QList<quint64> bottleIds() const { return associationTiles.keys(); }

    /// Links the tag that lies on the reader to the first bottle that has none.
    void processAssociation(const QString &serial);
    /// Says on the page that the tag presented is not one of the user's.
    void refuseInvalidTag();

signals:
    /// The user wants to leave, or no bottle waits any more.
    void finished();

private:
    bool processAssoc(quint64 bottleId, const QString &serial);

    std::unique_ptr<Ui::TagLinkPage> m_ui;
    NoticeBox &m_notices;
    QMap<quint64, boutelement *> associationTiles;
};
