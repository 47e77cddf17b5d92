#pragma once

// The NDK asset manager over the packaged asset folder.  Asset names are
// relative to that folder; absolute names and names with ".." parts are
// refused, as the package holds nothing outside it.

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AAssetManager AAssetManager;
typedef struct AAsset AAsset;

enum {
    AASSET_MODE_UNKNOWN = 0,
    AASSET_MODE_RANDOM = 1,
    AASSET_MODE_STREAMING = 2,
    AASSET_MODE_BUFFER = 3,
};

// Null when the asset does not exist (or is a folder).
AAsset* AAssetManager_open(AAssetManager* mgr, const char* filename, int mode);
// Bytes read, 0 at the end, negative on an error.
int AAsset_read(AAsset* asset, void* buf, size_t count);
// The new position, or -1 for a position before the start or past the end.
off_t AAsset_seek(AAsset* asset, off_t offset, int whence);
off_t AAsset_getLength(AAsset* asset);
off_t AAsset_getRemainingLength(AAsset* asset);
void AAsset_close(AAsset* asset);

#ifdef __cplusplus
}
#endif
