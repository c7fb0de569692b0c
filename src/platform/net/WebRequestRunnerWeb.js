// The game's downloads on the page's fetch. Cross-origin rules stay the browser's:
// no cookies or other credentials go out, and a host that does not allow this page
// is a failed request, never a reason to ask in some other way.
var truckgameFetch = {
  live: {},

  start: function(id, url, post, body, contentType, connectMs, transferMs, maxBytes) {
    var entry = { status: 0, error: '', reason: '', body: new Uint8Array(0), controller: new AbortController() };
    truckgameFetch.live[id] = entry;
    var stop = function(why) {
      if (!entry.reason) entry.reason = why;
      entry.controller.abort();
    };
    var connectTimer = setTimeout(function() { stop('no answer within ' + connectMs + ' ms'); }, connectMs);
    var transferTimer = setTimeout(function() { stop('not finished within ' + transferMs + ' ms'); }, transferMs);
    var tooLarge = 'response larger than ' + maxBytes + ' bytes';
    // A post goes to the address it was given or nowhere: its redirects are not followed.
    var init = { method: post ? 'POST' : 'GET', mode: 'cors', credentials: 'omit',
                 redirect: post ? 'manual' : 'follow', signal: entry.controller.signal };
    if (post) {
      init.body = body;
      init.headers = { 'Content-Type': contentType };
    }
    fetch(url, init).then(function(response) {
      clearTimeout(connectTimer);
      if (response.type === 'opaqueredirect') throw new Error('the server redirected a post, which is not followed');
      entry.status = response.status;
      if (Number(response.headers.get('Content-Length')) > maxBytes) {
        stop(tooLarge);
        throw new Error(tooLarge);
      }
      if (!response.body) return;  // nothing came with it (a 204, say)
      var reader = response.body.getReader();
      var parts = [];
      var size = 0;
      var pump = function() {
        return reader.read().then(function(chunk) {
          if (chunk.done) {
            entry.body = new Uint8Array(size);
            var at = 0;
            parts.forEach(function(p) { entry.body.set(p, at); at += p.length; });
            return;
          }
          size += chunk.value.length;
          if (size > maxBytes) {
            stop(tooLarge);
            throw new Error(tooLarge);
          }
          parts.push(chunk.value);
          return pump();
        });
      };
      return pump();
    }).then(function() {
      if (entry.status >= 400) entry.error = 'HTTP/1.1 ' + entry.status;
    }).catch(function(e) {
      // The browser says no more than this about refused connections and
      // cross-origin refusals alike, so that a page cannot probe the network.
      entry.error = entry.reason ||
          (e && e.name === 'TypeError' ? 'the request failed (no connection, or the host does not allow this page)'
                                       : String((e && e.message) || e));
    }).finally(function() {
      clearTimeout(connectTimer);
      clearTimeout(transferTimer);
      if (entry.error) entry.body = new Uint8Array(0);
      if (truckgameFetch.live[id] === entry) Module['_truckgame_fetch_done'](id);
    });
  },

  cancel: function(id) {
    var entry = truckgameFetch.live[id];
    if (!entry) return;
    delete truckgameFetch.live[id];
    entry.reason = 'cancelled';
    entry.controller.abort();
  },
};
