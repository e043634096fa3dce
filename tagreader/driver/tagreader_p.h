#pragma once

#include "readerprotocol.h"
#include "tagreader.h"

#include <pthread.h>
#include <sodium.h>
#include <stdatomic.h>

/* How far the rewriting of the tag last found has come. */
enum tag_progress { TAG_FOUND, TAG_RECORD_READ, TAG_RECORD_WRITTEN };

struct tagreader
{
    atomic_bool is_open;
    pthread_mutex_t mutex; /* guards everything below */
    serial_port port;
    const reader_protocol *protocol;
    bool has_key;
    uint8_t key[crypto_auth_KEYBYTES];

    uint64_t uid;
    enum tag_progress progress;
    uint8_t current_copy;
    TagBottleRecord record;
};
