package boxing.tracker;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the tracker plugin of a phone: the four static methods with the parameter types
 * the plugin declares (numbers boxed, never primitive), each keeping one line with the Java type
 * and value of every argument it received. takeReceived hands the lines over and forgets them.
 */
public final class RecordingTrackerPlugin {
    private static final List<String> received = new ArrayList<>();

    private RecordingTrackerPlugin() {}

    public static synchronized void logLevel(Integer level, String jsonParams) {
        record("logLevel", level, jsonParams);
    }

    public static synchronized void logAdClick(Integer placementId, String adNetName,
            String adNetPlacementId, Float revenue, String precision, String jsonParams) {
        record("logAdClick", placementId, adNetName, adNetPlacementId, revenue, precision,
                jsonParams);
    }

    public static synchronized void logAd(Integer placementId, String adNetName,
            String adNetPlacementId, Float revenue, String precision, String jsonParams) {
        record("logAd", placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams);
    }

    public static synchronized void logEvent(String eventName, String jsonProperties) {
        record("logEvent", eventName, jsonProperties);
    }

    /** The calls received since the last take, one a line: logLevel(Integer 3, String ""). */
    public static synchronized String takeReceived() {
        String lines = String.join("\n", received);
        received.clear();
        return lines;
    }

    private static void record(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < arguments.length; ++i) {
            if (i > 0) {
                line.append(", ");
            }
            Object argument = arguments[i];
            if (argument == null) {
                line.append("null");
            } else if (argument instanceof String) {
                line.append("String \"").append(argument).append('"');
            } else {
                line.append(argument.getClass().getSimpleName()).append(' ').append(argument);
            }
        }
        received.add(line.append(')').toString());
    }
}
