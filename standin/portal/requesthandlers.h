#pragma once

#include "portalcall.h"

// The requests of the web service, under their names on the wire. Each returns the text of its reply or throws Refusal.
namespace portal {

// requests_account.cpp
QByteArray isAlive(const Call &call);
QByteArray getEncryptedPassword(const Call &call);
QByteArray getSession(const Call &call);
QByteArray getLastVersion(const Call &call);
QByteArray getBddFromVersion(const Call &call);
QByteArray getUpdatedBddFromVersionArch(const Call &call);
QByteArray getLinkHome(const Call &call);
QByteArray getLinkFAQ(const Call &call);
QByteArray getLinkVin(const Call &call);
QByteArray sendLocalData(const Call &call);

// requests_read.cpp
QByteArray getFieldsFromTable(const Call &call);
QByteArray getMaxFieldFromTable(const Call &call);
QByteArray countUserRecords(const Call &call);
QByteArray getFournisseur(const Call &call);
QByteArray getBouteille(const Call &call);
QByteArray getCaviste(const Call &call);
QByteArray getTransaction(const Call &call);
QByteArray getBouteilleTransaction(const Call &call);

// requests_write.cpp
QByteArray insertRecords(const Call &call);
QByteArray updateRecords(const Call &call);

// requests_delete.cpp
QByteArray deleteRecords(const Call &call);

// requests_catalogue.cpp
QByteArray getVin(const Call &call);
QByteArray globalWineSearch(const Call &call);
QByteArray wineSearch(const Call &call);
QByteArray quickSearch(const Call &call);
QByteArray getSameRecords(const Call &call);
QByteArray generalize(const Call &call);

// requests_pictures.cpp
QByteArray getFlag(const Call &call);
QByteArray getEtiquette(const Call &call);
QByteArray setVinPicture(const Call &call);

// requests_dashboard.cpp
QByteArray getDashBoard(const Call &call);

/// Throws Refusal unless the row exists and the caller may see it.
void requireVisible(const Call &call, const QString &tableName, Id id);

} // namespace portal
