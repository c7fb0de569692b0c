// The page's files live in memory. Each file the game replaces is then committed to
// IndexedDB as one record in a transaction of its own, so a tab closed at any moment
// leaves the old contents or the new ones, never a mix. Start-up waits until the
// stored files are back in place, before the game reads any of them.
var truckgameSaves = {
  db: null,
  owner: true,
  unavailable: '',
  busy: {},
  again: {},
  failed: {},
  blockedTold: false,
  lastError: '',

  // One tab saves: a second one (or a stale one) would write back older progress over
  // what the first one saved. A reload waits a moment for the page it replaces to let go.
  claim: function() {
    if (typeof navigator === 'undefined' || !navigator.locks) return Promise.resolve(true);
    var controller = new AbortController();
    var timer = setTimeout(function() { controller.abort(); }, 3000);
    return new Promise(function(resolve) {
      navigator.locks.request('truckgame-saves', { signal: controller.signal }, function() {
        clearTimeout(timer);
        resolve(true);
        return new Promise(function() {});  // held for the life of the page
      }).catch(function() { resolve(false); });
    });
  },

  openDb: function() {
    return new Promise(function(resolve, reject) {
      var req = indexedDB.open('truckgame-saves', 1);
      req.onupgradeneeded = function() { req.result.createObjectStore('files'); };
      req.onsuccess = function() { resolve(req.result); };
      req.onerror = function() { reject(req.error); };
    });
  },

  load: function() {
    return truckgameSaves.claim().then(function(owner) {
      truckgameSaves.owner = owner;
      return truckgameSaves.openDb();
    }).then(function(db) {
      truckgameSaves.db = db;
      return new Promise(function(resolve, reject) {
        var tx = db.transaction('files', 'readonly');
        var req = tx.objectStore('files').openCursor();
        req.onsuccess = function() {
          var cursor = req.result;
          if (!cursor) return;
          truckgameSaves.restore(cursor.key, cursor.value);
          cursor.continue();
        };
        tx.oncomplete = function() { resolve(); };
        tx.onerror = function() { reject(tx.error); };
      });
    });
  },

  restore: function(path, data) {
    if (typeof path !== 'string' || !(data instanceof Uint8Array)) {
      console.warn('saves: skipping a stored record that is not a file: ' + String(path));
      return;
    }
    try {
      var dir = path.substring(0, path.lastIndexOf('/'));
      if (dir) FS.mkdirTree(dir);
      FS.writeFile(path, data);
    } catch (e) {
      console.warn('saves: cannot restore ' + path + ': ' + e);
    }
  },

  // 0 saved, 1 failed (tried again with the next commit), 2 this tab does not save.
  report: function(code, why) {
    truckgameSaves.lastError = why || '';
    Module['_truckgame_saves_report'](code);
  },

  commit: function(path) {
    var s = truckgameSaves;
    if (!s.owner) {
      if (!s.blockedTold) s.report(2, 'the game is open in another tab');
      s.blockedTold = true;
      return;
    }
    if (!s.db) {
      s.report(1, 'this browser keeps no saves for the page (' + (s.unavailable || 'no IndexedDB') + ')');
      return;
    }
    // One transaction per file at a time; a change made meanwhile is committed after it.
    if (s.busy[path]) {
      s.again[path] = true;
      return;
    }
    var retry = Object.keys(s.failed).filter(function(p) { return p !== path; });
    s.failed = {};
    retry.forEach(function(p) { s.commit(p); });
    var data;
    try {
      data = FS.readFile(path);
    } catch (e) {
      return;  // replaced again and gone meanwhile: the newer write commits itself
    }
    s.busy[path] = true;
    var finished = function(error) {
      delete s.busy[path];
      if (error) {
        s.failed[path] = true;
        s.report(1, 'the browser did not store it: ' + error);
      } else {
        s.report(0, '');
      }
      if (s.again[path]) {
        delete s.again[path];
        s.commit(path);
      }
    };
    try {
      var tx = s.db.transaction('files', 'readwrite');
      tx.objectStore('files').put(data, path);
      tx.oncomplete = function() { finished(null); };
      tx.onabort = function() { finished(tx.error || 'aborted'); };
    } catch (e) {
      finished(e);
    }
  },
};

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  addRunDependency('truckgame-saves');
  truckgameSaves.load().catch(function(e) {
    // Whatever part was read stays unsaved over: the rest may still be in the store.
    truckgameSaves.db = null;
    truckgameSaves.unavailable = String(e);
    console.warn('saves: the stored progress could not be read, starting from defaults: ' + e);
  }).then(function() { removeRunDependency('truckgame-saves'); });
});
