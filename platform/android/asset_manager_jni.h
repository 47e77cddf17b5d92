#pragma once

#include <jni.h>

#include "android/asset_manager.h"

#ifdef __cplusplus
extern "C" {
#endif

// The native asset manager of a Java android.content.res.AssetManager; it
// stays valid for the life of the process.  Null for a null object.
AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager);

#ifdef __cplusplus
}
#endif
