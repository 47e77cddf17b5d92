package org.eggpaint.engine;

import org.eggpaint.app.Device;

import java.util.ArrayList;
import java.util.List;

/**
 * Answers that the phone delivers later, on the engine's main thread.  The
 * engine's loop calls {@link #pump} with its own clock each frame, so a test
 * that drives the clock decides when the answers arrive.
 */
public final class MainThread {
    private static final class Task {
        final double due;
        final Runnable run;

        Task(double due, Runnable run) {
            this.due = due;
            this.run = run;
        }
    }

    private static final List<Task> tasks = new ArrayList<>();
    private static double now = 0.0;

    private MainThread() {}

    /** Runs the task once the clock has moved the device's answer delay on. */
    public static void later(Runnable run) {
        after(Device.getDouble("answerDelay"), run);
    }

    public static synchronized void after(double seconds, Runnable run) {
        tasks.add(new Task(now + Math.max(0.0, seconds), run));
    }

    /** Runs every task that is due at {@code time}, oldest first; returns how many ran. */
    public static int pump(double time) {
        int ran = 0;
        while (true) {
            Runnable next = null;
            synchronized (MainThread.class) {
                if (time > now) now = time;
                for (int i = 0; i < tasks.size(); ++i) {
                    if (tasks.get(i).due <= now) {
                        next = tasks.remove(i).run;
                        break;
                    }
                }
            }
            if (next == null) return ran;
            next.run();
            ++ran;
        }
    }

    public static synchronized int pending() {
        return tasks.size();
    }

    /** Drops every pending answer and restarts the clock (between tests). */
    public static synchronized void reset() {
        tasks.clear();
        now = 0.0;
    }
}
