# The settings file's cipher key and vector: 32 ASCII characters each. Every build that must read the files of
# another (a second clone, the test build, an update of the application) needs the same two, so these are the
# defaults of every build tree; a build overrides them with -DZIMBREL_SETTINGS_KEY=... and -DZIMBREL_SETTINGS_IV=...
set(ZIMBREL_SETTINGS_KEY_DEFAULT "zimbrel-settings-key-0001-lk7fqa")
set(ZIMBREL_SETTINGS_IV_DEFAULT "zimbrel-settings-iv-00001-x3m9pw")
