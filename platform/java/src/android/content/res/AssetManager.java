package android.content.res;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The packaged assets: one folder of the file system.  Native code reaches
 * the same folder through the NDK asset manager, which reads {@code root}.
 */
public final class AssetManager {
    private final String root;

    public AssetManager(String root) {
        this.root = root;
    }

    public String getRoot() {
        return root;
    }

    /** The file of an asset, or null for a name that would leave the asset folder. */
    public Path resolve(String name) {
        if (name == null) return null;
        Path base = Paths.get(root).toAbsolutePath().normalize();
        Path file = base.resolve(name.startsWith("/") ? name.substring(1) : name).normalize();
        return file.startsWith(base) ? file : null;
    }
}
