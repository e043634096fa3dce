            function drawVisualization@NUMGRAPH@() {
                var data = google.visualization.arrayToDataTable([
@DATA@
                ]);

                new google.visualization.PieChart(document.getElementById('visualization@NUMGRAPH@')).
                    draw(data, {title:'@NAMEGRAPH@'});
              }
              google.setOnLoadCallback(drawVisualization@NUMGRAPH@);
