// The page around the game: hands emscripten the canvas, hides the loading notice at
// the first frame, and keeps the figures a tester reads (window.dcStats()): time from
// navigation to the first drawn frame, and the page's own frame-to-frame times.
(function() {
  var firstFrameMs = null;
  var frameTimes = [];
  var lastFrame = null;
  var drawnFrames = 0;

  function tick(now) {
    if (lastFrame !== null) frameTimes.push(now - lastFrame);
    lastFrame = now;
    requestAnimationFrame(tick);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    // A test that drives the page may add options (a seed, state dumps into /tmp)
    // from a script it runs before the page's own; a link or a URL never can.
    extraArguments: window.dcExtraArguments || [],
    onFrameDrawn: function(frame) {
      drawnFrames++;
      if (firstFrameMs !== null) return;
      firstFrameMs = performance.now();
      document.getElementById('loading').style.display = 'none';
      requestAnimationFrame(tick);
    },
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) document.getElementById('loading').textContent =
          'Loading… ' + Math.round(100 * m[1] / m[2]) + '%';
    }
  };

  window.dcStats = function(reset) {
    var s = {firstFrameMs: firstFrameMs, drawnFrames: drawnFrames, frameTimes: frameTimes.slice(),
             wasmBytes: Module.HEAPU8 ? Module.HEAPU8.length : 0};
    if (reset) frameTimes = [];
    return s;
  };
})();
