// The page's address carries the few start options a link may choose
// (?level=1&autopilot): none names a file or a host, so a link can never move the
// saves or the log, or pick the servers the game trusts.
(function() {
  if (typeof location === 'undefined') return;
  var takesValue = { level: true, truck: true, seed: true, scene: true, autopilot: false };
  var args = [];
  new URLSearchParams(location.search).forEach(function(value, key) {
    if (!Object.prototype.hasOwnProperty.call(takesValue, key)) {
      console.warn('start options: ignoring "' + key + '"');
      return;
    }
    args.push('--' + key);
    if (takesValue[key]) args.push(value);
  });
  Module['arguments'] = (Module['arguments'] || []).concat(args);
})();
