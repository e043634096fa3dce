#pragma once

#include "cavewidget.h"
#include "databasefixture.h"

#include <QHash>
#include <QStringList>

class boutelement;

/// A small cellar open in its tab: three identical Margaux, a Chablis, a table wine without colour, and a Pomerol
/// drunk in June 2025, which the tab hides.
class ReportCellar
{
public:
    explicit ReportCellar(const QString &cellarName = "Home", const QString &tableWineName = "Vin de France");
    ~ReportCellar();

    void open(const QHash<quint64, quint64> &cellarmen = {});
    CaveWidget *tab() const { return m_tab.get(); }

    /// The visible entries of the cellar menu.
    QStringList menuEntries() const;
    /// Clicks the tiles, holding Control after the first.
    void select(const QList<quint64> &ids);
    boutelement *tile(quint64 id) const;

    DatabaseFixture db;
    TestCellar cellar;
    quint64 rack = 0;
    quint64 supplier = 0;
    QList<quint64> margaux;
    quint64 chablis = 0;
    quint64 tableWine = 0;
    quint64 pomerol = 0;

private:
    std::unique_ptr<CaveWidget> m_tab;
};
