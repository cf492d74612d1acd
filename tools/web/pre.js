// Runs inside farmrace.js before the game starts, in the page and under node alike (the page's
// own part is page.js).
//
// Player data (preferences, reminders, analytics) lives in /data/farmrace: in the page that
// folder is IndexedDB through IDBFS, read in before main starts and written back after each
// write the game makes (the game calls Module.farmraceSaveData). A store that cannot be read
// leaves the folder empty, so the game starts with defaults as on a first run. Under node
// there is no IndexedDB and the folder lasts as long as the run.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined') return;
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('farmrace-player-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('farmrace: saved player data cannot be read (' + err + '); starting with defaults');
    removeRunDependency('farmrace-player-data');
  });

  // One copy at a time; writes made during a copy are caught by one more copy after it.
  var saving = false, again = false;
  Module.farmraceSaveData = function () {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('farmrace: player data not saved to the browser (' + err + ')');
      if (Module.onPlayerDataSaved) Module.onPlayerDataSaved(err);
      if (again) { again = false; Module.farmraceSaveData(); }
    });
  };
});
