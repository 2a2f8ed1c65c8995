package boxing.vibration;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the vibration plugin of a phone: its one static method with the parameter type
 * the plugin declares (a primitive int of milliseconds), keeping one line per call it received.
 * takeReceived hands the lines over and forgets them.
 */
public final class RecordingVibrationPlugin {
    private static final List<String> received = new ArrayList<>();

    private RecordingVibrationPlugin() {}

    public static synchronized void vibrate(int milliseconds) {
        received.add("vibrate(int " + milliseconds + ")");
    }

    /** The calls received since the last take, one a line: vibrate(int 40). */
    public static synchronized String takeReceived() {
        String lines = String.join("\n", received);
        received.clear();
        return lines;
    }
}
