# The JDK for the native bridge's desktop machine and for compiling the stand-in plugin. FindJNI
# and FindJava look under JAVA_HOME first; without one they may pick different installations (or
# none, where /usr/lib/jvm/default-java is missing), so JAVA_HOME defaults to the JDK whose javac
# is on the PATH. Give -DJAVA_HOME=... to use another.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_program(BOXING_JAVAC_ON_PATH javac)
  if(BOXING_JAVAC_ON_PATH)
    file(REAL_PATH "${BOXING_JAVAC_ON_PATH}" javac_real)
    cmake_path(GET javac_real PARENT_PATH java_bin)
    cmake_path(GET java_bin PARENT_PATH java_home)
    set(JAVA_HOME "${java_home}")
  endif()
endif()
find_package(JNI 17 REQUIRED COMPONENTS JVM)
find_package(Java 17 REQUIRED COMPONENTS Development)

# What a test that runs the Java virtual machine needs under the sanitizers. The machine keeps what
# it allocates for itself to the end of the process, as it is never shut down; LeakSanitizer is
# told to leave the machine's own libraries alone, and nothing else. No other sanitizer option is
# needed: the machine installs its SIGSEGV handler over the sanitizer's and chains to it, and runs,
# compiles and collects garbage as it does without one.
set(BOXING_JVM_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-jvm.supp")
