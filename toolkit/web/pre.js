// Runs before the module starts: main() waits for the page's fonts, so that the first frame
// shows the texts in their own face, and a failure to start is said on the page.
Module['preRun'] = [function() {
  if (typeof document === 'undefined' || !document.fonts) return;
  var faces = [];
  document.fonts.forEach(function(face) { faces.push(face.load().catch(function() {})); });
  if (!faces.length) return;
  addRunDependency('fonts');
  Promise.all(faces).then(function() { removeRunDependency('fonts'); });
}];
Module['onAbort'] = function(what) {
  var message = document.getElementById('kivo-message');
  if (message) {
    message.textContent = 'The game could not start: ' + what;
    message.hidden = false;
  }
};
