package org.eggpaint.app;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * Every call that reaches the app's Java side, in order, as
 * "Class.method(arg, arg)".  Maps are written sorted by key so that a reader
 * does not depend on hash order.
 */
public final class Journal {
    private static final List<String> entries = new ArrayList<>();

    private Journal() {}

    public static void record(String owner, String method, Object... args) {
        StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(format(args[i]));
        }
        line.append(')');
        synchronized (entries) {
            entries.add(line.toString());
        }
    }

    public static String[] entries() {
        synchronized (entries) {
            return entries.toArray(new String[0]);
        }
    }

    public static void clear() {
        synchronized (entries) {
            entries.clear();
        }
    }

    static String format(Object value) {
        if (value instanceof Map<?, ?> map) {
            TreeMap<String, String> sorted = new TreeMap<>();
            for (Map.Entry<?, ?> e : map.entrySet()) {
                sorted.put(String.valueOf(e.getKey()), String.valueOf(e.getValue()));
            }
            return sorted.toString();
        }
        if (value instanceof byte[] bytes) return "byte[" + bytes.length + "]";
        return String.valueOf(value);
    }
}
