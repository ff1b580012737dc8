// Runs before the module starts. The page's fonts load beside the module, and main() waits
// for them, so that the first frame shows the texts in their own face; a failure to start is
// said on the page.
var kivoFontsLoaded = null;
if (typeof document !== 'undefined' && document.fonts) {
  var kivoFaces = [];
  document.fonts.forEach(function(face) { kivoFaces.push(face.load().catch(function() {})); });
  kivoFontsLoaded = Promise.all(kivoFaces);
}
Module['preRun'] = [function() {
  if (!kivoFontsLoaded) return;
  addRunDependency('fonts');
  kivoFontsLoaded.then(function() { removeRunDependency('fonts'); });
}];
Module['onAbort'] = function(what) {
  var message = document.getElementById('kivo-message');
  if (message) {
    message.textContent = 'The game could not start: ' + what;
    message.hidden = false;
  }
};
