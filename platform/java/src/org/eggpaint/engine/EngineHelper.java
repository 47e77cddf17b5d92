package org.eggpaint.engine;

import android.content.res.AssetManager;

/**
 * The engine's own Java class.  The asset folder comes from the system
 * property "eggpaint.assets" unless the launcher sets one.
 */
public final class EngineHelper {
    private static AssetManager assets;

    private EngineHelper() {}

    public static synchronized AssetManager getAssetManager() {
        if (assets == null) {
            assets = new AssetManager(System.getProperty("eggpaint.assets", "assets"));
        }
        return assets;
    }

    public static synchronized void setAssetRoot(String root) {
        assets = new AssetManager(root);
    }

    public static int getDPI() {
        return org.eggpaint.app.Device.getInt("dpi");
    }
}
