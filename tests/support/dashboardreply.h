/*
 * Gathers the seven results of one dashboard request in a single object.
 */
#pragma once

#include "dashboardrecords.h"
#include "remotedata.h"

#include <QUrl>

/// Everything that RemoteData::getDashBoard() fills.
struct DashboardReply
{
    // The arguments go by position; running and incoming share a type, so the compiler would not
    // notice a swap.
    void read(RemoteData &client) { client.getDashBoard(postIts, events, news, running, incoming, comments, terms); }

    DashboardPostIts postIts;
    QList<DashboardEvent> events;
    QList<DashboardNews> news;
    QList<DashboardSale> running, incoming;
    QList<DashboardComment> comments;
    QUrl terms;
};
