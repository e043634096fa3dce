/*
 * Manages the reader handle: its creation, the key, the opening of a device and the search for
 * tags. Functions that use the serial line hold the mutex throughout, so two threads cannot mix
 * their exchanges. tag_search() stores the UID that later block operations address. `progress`
 * tells how far reading the record, writing it and writing the header have come for that tag;
 * closing, a failed search or a different UID sets it back to TAG_FOUND.
 */
#include "tagreader_p.h"

#include <stdlib.h>
#include <string.h>

const char *const tagreader_default_devices[] = {"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyUSB0",
                                                 "/dev/ttyUSB1", "/dev/ttyUSB2", NULL};

/* Support for another kind of reader is one more entry here. */
static const reader_protocol *const protocols[] = {&framed_protocol, NULL};

tagreader *tagreader_create(void)
{
    /* sodium_init() returns 1 when it has run before, so only a negative result is a failure. */
    if (sodium_init() < 0)
        return NULL;
    tagreader *reader = calloc(1, sizeof *reader);
    if (reader) {
        atomic_init(&reader->is_open, false);
        pthread_mutex_init(&reader->mutex, NULL);
    }
    return reader;
}

void tagreader_destroy(tagreader *reader)
{
    if (!reader)
        return;
    tagreader_close(reader);
    pthread_mutex_destroy(&reader->mutex);
    sodium_memzero(reader->key, sizeof reader->key);
    free(reader);
}

/* Hashing brings key text of any length to the size crypto_auth needs. A null or empty text turns
   the key off, and check_code() then returns TAG_NO_KEY. */
void tagreader_set_key(tagreader *reader, const char *key)
{
    pthread_mutex_lock(&reader->mutex);
    reader->has_key = key && *key;
    if (reader->has_key)
        crypto_generichash(reader->key, sizeof reader->key, (const uint8_t *)key, strlen(key), NULL, 0);
    pthread_mutex_unlock(&reader->mutex);
}

static bool open_device(tagreader *reader, const char *device)
{
    if (serial_open(&reader->port, device) != TAG_OK)
        return false;
    /* A device that opens is not yet a reader: one protocol must identify it, or the port is
       closed again before the next device is tried. */
    for (const reader_protocol *const *protocol = protocols; *protocol; ++protocol) {
        if ((*protocol)->identify(&reader->port) == TAG_OK) {
            reader->protocol = *protocol;
            return true;
        }
    }
    serial_close(&reader->port);
    return false;
}

/* A reader that is already open is kept, and TAG_OK is returned without trying any device. */
int tagreader_open(tagreader *reader, const char *const *devices)
{
    pthread_mutex_lock(&reader->mutex);
    for (; *devices && !reader->is_open; ++devices)
        reader->is_open = open_device(reader, *devices);
    const int status = reader->is_open ? TAG_OK : TAG_NO_READER;
    pthread_mutex_unlock(&reader->mutex);
    return status;
}

void tagreader_close(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    if (reader->is_open)
        serial_close(&reader->port);
    reader->is_open = false;
    reader->progress = TAG_FOUND;
    pthread_mutex_unlock(&reader->mutex);
}

bool tagreader_is_open(const tagreader *reader)
{
    /* The flag is atomic and read without the mutex, so the caller does not wait for a running
       exchange. */
    return reader->is_open;
}

int tag_search(tagreader *reader, uint64_t *uid)
{
    pthread_mutex_lock(&reader->mutex);
    const int status = reader->is_open ? reader->protocol->search(&reader->port, uid) : TAG_NO_READER;
    /* A tag taken away may come back rewritten elsewhere: the header read before no longer counts. */
    if (status != TAG_OK || *uid != reader->uid)
        reader->progress = TAG_FOUND;
    if (status == TAG_OK)
        reader->uid = *uid;
    pthread_mutex_unlock(&reader->mutex);
    return status;
}

uint64_t tag_uid(tagreader *reader)
{
    pthread_mutex_lock(&reader->mutex);
    const uint64_t uid = reader->uid;
    pthread_mutex_unlock(&reader->mutex);
    return uid;
}
